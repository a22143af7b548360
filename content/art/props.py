# Scenery: trees, rocks, cacti, glowing crystals and an explosive barrel; snowy pines and ice for the glacier; columns,
# arches, overgrown stones and jungle trees for the ruins; stones that edge the path; and the distant
# shapes of each place (mountain ranges, snowy peaks, mesas, the volcano, a stepped temple).
# Each stands on its origin; colours are in the materials so one mesh draws each prop, and neutral
# ones (stone) are tinted per place by the game.
import math
import os
import random
import sys

import bpy

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clear_scene()
rng = random.Random(17)
bark = common.material("Bark", (0.3, 0.18, 0.09))
needles = common.material("Needles", (0.1, 0.32, 0.12))
needles_light = common.material("NeedlesLight", (0.16, 0.42, 0.15))
stone = common.material("Stone", (0.9, 0.9, 0.88), roughness=0.9)  # tinted per place by the game
cactus_green = common.material("CactusGreen", (0.2, 0.45, 0.17))
spines = common.material("Spines", (0.85, 0.8, 0.6))
barrel_red = common.material("BarrelRed", (0.6, 0.04, 0.02), emission=(0.12, 0.01, 0))
barrel_band = common.material("BarrelBand", (1.0, 0.6, 0.02), emission=(0.9, 0.55, 0.05))
steel = common.material("Steel", (0.2, 0.2, 0.22), roughness=0.3)
snow = common.material("Snow", (0.93, 0.96, 1.0), roughness=0.8)
ice = common.material("Ice", (0.62, 0.82, 0.95), emission=(0.04, 0.09, 0.13), roughness=0.15)
frozen_needles = common.material("FrozenNeedles", (0.1, 0.26, 0.24))
ruin_stone = common.material("RuinStone", (0.74, 0.69, 0.58), roughness=0.95)
ruin_dark = common.material("RuinDark", (0.5, 0.46, 0.38), roughness=0.95)
moss = common.material("Moss", (0.22, 0.42, 0.12))
leaves = common.material("Leaves", (0.14, 0.36, 0.1))
leaves_light = common.material("LeavesLight", (0.3, 0.5, 0.14))
vine = common.material("Vine", (0.18, 0.34, 0.08))
far_rock = common.material("FarRock", (0.55, 0.55, 0.58), roughness=1.0)
mesa_light = common.material("MesaLight", (0.85, 0.52, 0.3), roughness=1.0)
mesa_dark = common.material("MesaDark", (0.62, 0.32, 0.18), roughness=1.0)
basalt = common.material("Basalt", (0.16, 0.12, 0.11), roughness=1.0)
lava = common.material("Lava", (1.0, 0.35, 0.05), emission=(3.0, 0.8, 0.1))


def from_data(name, points, faces, materials, face_materials, parent):
    """A mesh from its points and faces, each face with the index of its material (flat shaded)."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(points, [], faces)
    for m in materials:
        mesh.materials.append(m)
    for poly, k in zip(mesh.polygons, face_materials):
        poly.material_index = k
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    obj.parent = parent
    return obj


def lathe(name, profile, segments, materials, parent, wobble=0.0):
    """Turns a profile of (radius, height, material) rings around z; `wobble` roughens each ring."""
    points, faces, face_materials = [], [], []
    for r, z, _ in profile:
        for k in range(segments):
            a = 2 * math.pi * k / segments
            rr = r * (1 + rng.uniform(-wobble, wobble))
            points.append((rr * math.cos(a), rr * math.sin(a), z))
    for i in range(len(profile) - 1):
        for k in range(segments):
            a, b = i * segments + k, i * segments + (k + 1) % segments
            faces.append((a, b, b + segments, a + segments))
            face_materials.append(profile[i][2])
    cap = len(points)
    points.append((0, 0, profile[-1][1]))
    top = (len(profile) - 1) * segments
    for k in range(segments):
        faces.append((top + k, top + (k + 1) % segments, cap))
        face_materials.append(profile[-1][2])
    return from_data(name, points, faces, materials, face_materials, parent)


def ridge(name, length, depth, peaks, height, snow_line, parent):
    """A mountain range along x: a grid whose heights are peaks of random place and width, snowy
    above `snow_line` (a share of the height)."""
    nx, ny = 36, 8
    tops = [(rng.uniform(-0.45, 0.45) * length, rng.uniform(0.45, 1.0) * height, rng.uniform(0.06, 0.14) * length)
            for _ in range(peaks)]

    def h(x, y):
        across = 1 - (2 * y / depth) ** 2
        up = max(t * math.exp(-((x - px) / w) ** 2) for px, t, w in tops)
        return max(0.0, up * across + rng.uniform(-0.03, 0.03) * height)

    points = []
    for j in range(ny + 1):
        y = -depth / 2 + depth * j / ny
        for i in range(nx + 1):
            x = -length / 2 + length * i / nx
            points.append((x, y, h(x, y) if 0 < j < ny else -1.0))
    faces, face_materials = [], []
    for j in range(ny):
        for i in range(nx):
            a = j * (nx + 1) + i
            quad = (a, a + 1, a + nx + 2, a + nx + 1)
            faces.append(quad)
            mean = sum(points[q][2] for q in quad) / 4
            face_materials.append(1 if mean > snow_line * height else 0)
    return from_data(name, points, faces, [far_rock, snow], face_materials, parent)


# --- the forest and everywhere ---------------------------------------------------------------------

def pine_tiers(parent, tiers, green, green_light, snowy):
    for i, (r, z, h) in enumerate(tiers):
        common.primitive("cone", "Tier", green if i % 2 == 0 else green_light, parent=parent, smooth=False,
                         vertices=8, radius1=r, radius2=r * 0.15, depth=h, location=(0, 0, z),
                         rotation=(0, 0, i * 0.4))
        if snowy:
            # A cap on each tier's upper half, a little larger so that it reads from afar.
            common.primitive("cone", "SnowCap", snow, parent=parent, smooth=False, vertices=8,
                             radius1=r * 0.72, radius2=r * 0.1, depth=h * 0.55, location=(0, 0, z + h * 0.24),
                             rotation=(0, 0, i * 0.4))


PINE_TIERS = [(1.15, 1.9, 1.5), (0.9, 2.7, 1.3), (0.62, 3.4, 1.1), (0.35, 4.0, 0.8)]
pine = common.empty("Pine")
common.primitive("cylinder", "Trunk", bark, parent=pine, vertices=7, radius=0.16, depth=1.4, location=(0, 0, 0.7))
pine_tiers(pine, PINE_TIERS, needles, needles_light, snowy=False)

rock = common.empty("Rock")
body = common.primitive("ico_sphere", "Body", stone, parent=rock, smooth=False, subdivisions=1, radius=0.6,
                        location=(0, 0, 0.25))
body.scale = (1.2, 1.0, 0.7)
body.modifiers.new("Round", "BEVEL").width = 0.05

cactus = common.empty("Cactus")
common.primitive("cylinder", "Stem", cactus_green, parent=cactus, bevel=0.18, vertices=10, radius=0.25, depth=2.6,
                 location=(0, 0, 1.3))
for side, z, h in [(-1, 1.3, 0.8), (1, 1.7, 0.7)]:
    common.primitive("cylinder", "Elbow", cactus_green, parent=cactus, bevel=0.1, vertices=8, radius=0.15,
                     depth=0.4, location=(side * 0.38, 0, z), rotation=(0, math.pi / 2, 0))
    common.primitive("cylinder", "Arm", cactus_green, parent=cactus, bevel=0.12, vertices=8, radius=0.15,
                     depth=h, location=(side * 0.55, 0, z + h / 2))
for k in range(6):
    a = k * math.pi / 3
    common.primitive("cone", "Spine", spines, parent=cactus, smooth=False, vertices=3, radius1=0.02, depth=0.12,
                     location=(0.26 * math.cos(a), 0.26 * math.sin(a), 0.8 + 0.25 * k),
                     rotation=(0, math.pi / 2, a))

barrel = common.empty("Barrel")
common.primitive("cylinder", "Drum", barrel_red, parent=barrel, bevel=0.05, vertices=16, radius=0.45, depth=1.2,
                 location=(0, 0, 0.6))
for z in (0.25, 0.95):
    common.primitive("torus", "Hoop", steel, parent=barrel, major_radius=0.455, minor_radius=0.025,
                     major_segments=16, minor_segments=4, location=(0, 0, z))
common.primitive("cylinder", "Stripe", barrel_band, parent=barrel, vertices=16, radius=0.462, depth=0.18,
                 location=(0, 0, 0.6))
common.primitive("cylinder", "Cap", steel, parent=barrel, vertices=8, radius=0.08, depth=0.05,
                 location=(0.2, 0, 1.21))

# Two metres of low stones that line the path, laid along the way (Blender's y, the game's z).
edge = common.empty("EdgeStones")
for k, (y, r) in enumerate([(-0.7, 0.34), (0.05, 0.28), (0.72, 0.36)]):
    s = common.primitive("ico_sphere", "Stone", stone, parent=edge, smooth=False, subdivisions=1, radius=r,
                         location=(rng.uniform(-0.05, 0.05), y, r * 0.25), rotation=(0, 0, rng.uniform(0, 3)))
    s.scale = (1.1, 1.3, 0.62)

log = common.empty("Log")
common.primitive("cylinder", "Wood", bark, parent=log, bevel=0.04, vertices=9, radius=0.22, depth=2.2,
                 location=(0, 0, 0.2), rotation=(math.pi / 2, 0, 0))
common.primitive("cylinder", "Moss", moss, parent=log, vertices=9, radius=0.225, depth=0.7,
                 location=(0, 0.3, 0.24), rotation=(math.pi / 2, 0, 0))

bush = common.empty("Bush")
for x, y, z, r in [(0, 0, 0.35, 0.55), (0.45, 0.15, 0.25, 0.4), (-0.4, -0.1, 0.28, 0.42), (0.1, -0.4, 0.22, 0.35)]:
    b = common.primitive("ico_sphere", "Leaf", leaves if r > 0.4 else leaves_light, parent=bush, smooth=False,
                         subdivisions=1, radius=r, location=(x, y, z))
    b.scale = (1, 1, 0.8)

# --- the volcano ---------------------------------------------------------------------------------

crystals = common.empty("Crystals")
# Glowing shards of six-sided prisms with pointed tips, leaning out from one root.
glow = common.material("CrystalGlow", (1.0, 0.42, 0.12), emission=(2.2, 0.55, 0.1), roughness=0.2)
for k, (h, r, lean, turn) in enumerate([(2.4, 0.3, 0.0, 0.0), (1.6, 0.22, 0.45, 1.2), (1.3, 0.2, 0.5, 3.1),
                                        (1.0, 0.17, 0.55, 4.6), (0.8, 0.15, 0.6, 2.2)]):
    shard = common.empty("Shard", parent=crystals)
    shard.rotation_euler = (lean * math.cos(turn), lean * math.sin(turn), rng.uniform(0, 1))
    common.primitive("cylinder", "Prism", glow, parent=shard, smooth=False, vertices=6, radius=r, depth=h,
                     location=(0, 0, h / 2))
    common.primitive("cone", "Tip", glow, parent=shard, smooth=False, vertices=6, radius1=r, radius2=0,
                     depth=r * 1.6, location=(0, 0, h + r * 0.8))
common.primitive("ico_sphere", "Root", basalt, parent=crystals, smooth=False, subdivisions=1, radius=0.5,
                 location=(0, 0, 0.05), scale=(1.2, 1.2, 0.5))

# --- the glacier ---------------------------------------------------------------------------------

snow_pine = common.empty("SnowPine")
common.primitive("cylinder", "Trunk", bark, parent=snow_pine, vertices=7, radius=0.16, depth=1.4,
                 location=(0, 0, 0.7))
pine_tiers(snow_pine, PINE_TIERS, frozen_needles, needles, snowy=True)

ice_rock = common.empty("IceRock")
core = common.primitive("ico_sphere", "Core", ice, parent=ice_rock, smooth=False, subdivisions=1, radius=0.6,
                        location=(0, 0, 0.3))
core.scale = (1.1, 0.9, 0.85)
for k in range(4):
    a = k * math.pi / 2 + rng.uniform(-0.3, 0.3)
    common.primitive("cone", "Shard", ice, parent=ice_rock, smooth=False, vertices=5,
                     radius1=rng.uniform(0.18, 0.28), radius2=0, depth=rng.uniform(0.9, 1.5),
                     location=(0.35 * math.cos(a), 0.35 * math.sin(a), 0.55),
                     rotation=(0.45 * math.sin(a), -0.45 * math.cos(a), 0))
cap = common.primitive("ico_sphere", "Drift", snow, parent=ice_rock, smooth=False, subdivisions=1, radius=0.55,
                       location=(0, 0, 0.62))
cap.scale = (1.05, 0.85, 0.35)

drift = common.empty("SnowDrift")
for x, y, r in [(0, 0, 0.9), (0.8, 0.3, 0.6), (-0.7, -0.2, 0.65)]:
    d = common.primitive("ico_sphere", "Drift", snow, parent=drift, subdivisions=2, radius=r, location=(x, y, 0))
    d.scale = (1.3, 1, 0.35)

# --- the ruins -----------------------------------------------------------------------------------

column = common.empty("Column")
common.primitive("cube", "Plinth", ruin_dark, parent=column, bevel=0.04, size=1, location=(0, 0, 0.15),
                 scale=(0.95, 0.95, 0.3))
# A fluted shaft whose top is broken off at a slant.
shaft_profile = [(0.36, 0.3, 0), (0.34, 1.2, 0), (0.33, 2.2, 0), (0.32, 2.9, 0)]
shaft = lathe("Shaft", shaft_profile, 12, [ruin_stone], column, wobble=0.04)
for v in shaft.data.vertices:
    if v.co.z > 2.8:
        v.co.z += 0.35 * v.co.x / 0.32 + rng.uniform(-0.12, 0.12)
common.primitive("cube", "Capital", ruin_dark, parent=column, bevel=0.03, size=1,
                 location=(0.75, 0.4, 0.18), rotation=(0.2, 0.1, 0.6), scale=(0.8, 0.8, 0.32))
for k in range(3):
    a = k * 2.1
    common.primitive("cylinder", "Vine", vine, parent=column, vertices=5, radius=0.04, depth=2.0,
                     location=(0.35 * math.cos(a), 0.35 * math.sin(a), 1.3), rotation=(0.08 * math.sin(a), 0, 0))
common.primitive("ico_sphere", "Moss", moss, parent=column, smooth=False, subdivisions=1, radius=0.6,
                 location=(0, 0, 0.15), scale=(1.1, 1.1, 0.3))

arch = common.empty("Arch")
# Two pillars three metres apart (along x) under a round arch of blocks, one of them fallen.
for side in (-1, 1):
    common.primitive("cube", "Pillar", ruin_stone, parent=arch, bevel=0.04, size=1, location=(side * 1.5, 0, 1.5),
                     scale=(0.6, 0.6, 3.0))
blocks = 9
for k in range(blocks):
    if k == 6:
        continue
    a = math.pi * (k + 0.5) / blocks
    common.primitive("cube", "Voussoir", ruin_dark if k % 2 else ruin_stone, parent=arch, bevel=0.03, size=1,
                     location=(1.5 * math.cos(a), 0, 3.0 + 1.5 * math.sin(a)), rotation=(0, math.pi / 2 - a, 0),
                     scale=(0.55, 0.6, 0.5))
common.primitive("cube", "Fallen", ruin_dark, parent=arch, bevel=0.03, size=1, location=(-0.9, 0.7, 0.25),
                 rotation=(0.3, 0.2, 0.9), scale=(0.55, 0.6, 0.5))
for x in (-1.2, -0.3, 0.8):
    common.primitive("cylinder", "Vine", vine, parent=arch, vertices=5, radius=0.035, depth=1.4,
                     location=(x, 0.32, 3.6))

stones = common.empty("OvergrownStone")
common.primitive("cube", "Block", ruin_stone, parent=stones, bevel=0.06, size=1, location=(0, 0, 0.3),
                 rotation=(0.15, 0.1, 0.4), scale=(1.3, 0.8, 0.7))
common.primitive("cube", "Block", ruin_dark, parent=stones, bevel=0.05, size=1, location=(0.9, 0.5, 0.2),
                 rotation=(0.1, 0.3, -0.3), scale=(0.7, 0.6, 0.5))
common.primitive("ico_sphere", "Moss", moss, parent=stones, smooth=False, subdivisions=1, radius=0.6,
                 location=(0.1, 0, 0.62), scale=(1.1, 0.75, 0.3))
for k in range(5):
    a = k * 2 * math.pi / 5
    common.primitive("cone", "Fern", leaves_light if k % 2 else leaves, parent=stones, smooth=False, vertices=4,
                     radius1=0.22, radius2=0, depth=0.9, location=(-0.7 + 0.3 * math.cos(a), -0.4 + 0.3 * math.sin(a), 0.3),
                     rotation=(0.7 * math.sin(a), -0.7 * math.cos(a), 0))

jungle_tree = common.empty("JungleTree")
common.skinned("Trunk", [(0, 0, 0), (0.1, 0, 1.5), (0.35, 0.1, 3.0), (0.3, 0.2, 4.2)], [(0, 1), (1, 2), (2, 3)],
               [0.32, 0.22, 0.17, 0.12], bark, parent=jungle_tree)
for x, y, z, r in [(0.3, 0.2, 4.6, 1.5), (-0.9, 0.3, 4.0, 1.1), (1.3, -0.4, 4.1, 1.0), (0.2, -0.9, 4.3, 0.9)]:
    c = common.primitive("ico_sphere", "Crown", leaves if r > 1.0 else leaves_light, parent=jungle_tree,
                         smooth=False, subdivisions=1, radius=r, location=(x, y, z))
    c.scale = (1, 1, 0.55)

# --- far away: the fog softens these into the horizon ---------------------------------------------

mountains = common.empty("Mountains")
ridge("Range", 120, 30, 9, 26, 0.8, mountains)

peaks = common.empty("Peaks")
ridge("Range", 120, 34, 12, 38, 0.45, peaks)

mesa = common.empty("Mesa")
# Bands of red rock up a steep butte with a flat top.
lathe("Butte", [(16, 0, 1), (13, 3, 0), (11.5, 6, 1), (10.8, 9, 0), (10.2, 12, 1), (10, 13, 0), (9.6, 13.4, 1)],
      11, [mesa_light, mesa_dark], mesa, wobble=0.08)

volcano = common.empty("Volcano")
cone = lathe("Cone", [(50, 0, 0), (34, 10, 0), (20, 24, 0), (10, 36, 0), (8, 37, 1), (5, 33, 1)], 60,
             [basalt, lava], volcano, wobble=0.04)
for poly in cone.data.polygons:
    # Lava running down the upper slope in a few narrow streams, on the side that faces the path
    # (Blender's +y is the game's -z).
    x, y, z = poly.center
    a = math.degrees(math.atan2(y, x)) % 360
    if z > 16 and any(abs(a - s + 4 * math.sin(z * 0.4)) < 3.5 for s in (70, 98, 121)):
        poly.material_index = 1

temple = common.empty("Temple")
for k, w in enumerate([22, 17, 12.5, 8.5]):
    common.primitive("cube", "Step", ruin_stone if k % 2 == 0 else ruin_dark, parent=temple, smooth=False, size=1,
                     location=(0, 0, 2.5 + k * 5), scale=(w, w, 5))
common.primitive("cube", "Shrine", ruin_dark, parent=temple, smooth=False, size=1, location=(0, 0, 22.5),
                 scale=(5, 5, 5))
for side in (-1, 1):
    common.primitive("ico_sphere", "Overgrowth", leaves, parent=temple, smooth=False, subdivisions=1, radius=5,
                     location=(side * 9, -5, 5), scale=(1.2, 1, 0.8))

common.export(os.path.join(os.path.dirname(__file__), "props.glb"))
