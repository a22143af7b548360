# Enemy parts that hang on the ragdoll's rigid bodies, one look per kind so that a player tells the kinds
# apart at a glance. enemy.glb holds the sentry's: a helmeted head with a visor and glowing eyes, and a
# chest with shoulder guards (every kind's default). enemy_gear.glb holds the others': the brawler's
# horned, crested helm, heavy pauldrons and gauntlets, the raider's spiked helm with a nose guard and its
# axe, and the gunner's visor, antenna and blaster. Light greys take the enemy's element colour from its
# material, so the body stays that colour; the gear (visors, horns, rims, straps) stays dark and small.
# Faces look along -y (the game's forward once exported); the axe and the blaster point along -y of
# their part too.
import array
import json
import math
import os
import struct
import sys

import bpy

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402


def export_stable(path):
    """Exports, then writes each primitive again in a fixed order with normals worked out from its
    triangles: the exporter's normals differ in the last bits from run to run, and its vertex order
    with them, so the same script would write different bytes every time."""
    common.export(path)
    data = open(path, "rb").read()
    json_length = struct.unpack_from("<I", data, 12)[0]
    gltf = json.loads(data[20:20 + json_length])
    binary = data[28 + json_length:]

    def read(index):
        accessor = gltf["accessors"][index]
        view = gltf["bufferViews"][accessor["bufferView"]]
        kind = {5126: "f", 5123: "H", 5125: "I"}[accessor["componentType"]]
        width = {"SCALAR": 1, "VEC3": 3}[accessor["type"]]
        start = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
        values = array.array(kind, binary[start:start + accessor["count"] * width * array.array(kind).itemsize])
        return [tuple(values[i:i + width]) for i in range(0, len(values), width)]

    out, accessors, views = bytearray(), [], []

    def write(values, kind, component, type_, target, bounds=False):
        while len(out) % 4:
            out.append(0)
        flat = array.array(kind, [v for value in values for v in value])
        views.append({"buffer": 0, "byteLength": len(flat) * flat.itemsize, "byteOffset": len(out), "target": target})
        out.extend(flat.tobytes())
        count = len(flat) // (3 if type_ == "VEC3" else 1)
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": type_}
        if bounds:
            accessor["max"] = [max(v[i] for v in values) for i in range(3)]
            accessor["min"] = [min(v[i] for v in values) for i in range(3)]
        accessors.append(accessor)
        return len(accessors) - 1

    for mesh in gltf["meshes"]:
        for primitive in mesh["primitives"]:
            positions = read(primitive["attributes"]["POSITION"])
            normals = read(primitive["attributes"]["NORMAL"])
            indices = [i for (i,) in read(primitive["indices"])]
            keys = [(p, tuple(round(c, 1) for c in n)) for p, n in zip(positions, normals)]
            order = sorted(set(keys))
            slot = {key: i for i, key in enumerate(order)}
            remap = [slot[key] for key in keys]
            triangles = set()
            for t in range(0, len(indices), 3):
                a, b, c = (remap[i] for i in indices[t:t + 3])
                if len({a, b, c}) == 3:
                    turn = min(range(3), key=lambda k: (a, b, c)[k])
                    triangles.add(((a, b, c) * 2)[turn:turn + 3])
            triangles = sorted(triangles)
            points = [key[0] for key in order]
            sums = [[0.0, 0.0, 0.0] for _ in points]
            for a, b, c in triangles:
                u = [points[b][i] - points[a][i] for i in range(3)]
                v = [points[c][i] - points[a][i] for i in range(3)]
                n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
                for corner in (a, b, c):
                    for i in range(3):
                        sums[corner][i] += n[i]
            smooth = []
            for s in sums:
                length = math.sqrt(sum(c * c for c in s))
                smooth.append(tuple(c / length for c in s) if length > 0 else (0.0, 1.0, 0.0))
            primitive["attributes"] = {"POSITION": write(points, "f", 5126, "VEC3", 34962, bounds=True),
                                       "NORMAL": write(smooth, "f", 5126, "VEC3", 34962)}
            wide = len(points) > 65535
            primitive["indices"] = write(triangles, "I" if wide else "H", 5125 if wide else 5123, "SCALAR", 34963)
    while len(out) % 4:
        out.append(0)
    gltf["accessors"], gltf["bufferViews"], gltf["buffers"] = accessors, views, [{"byteLength": len(out)}]
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    total = 12 + 8 + len(text) + 8 + len(out)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(out), 0x004E4942) + bytes(out))

common.clear_scene()
skin = common.material("Shell", (0.92, 0.92, 0.92))
trim = common.material("Trim", (0.6, 0.6, 0.6))
visor = common.material("Visor", (0.05, 0.05, 0.07), roughness=0.2)
eyes = common.material("Eyes", (1, 1, 1), emission=(1.0, 0.95, 0.7))
strap = common.material("Strap", (0.12, 0.1, 0.1))

# The sentry.
head = common.empty("Head")
common.primitive("uv_sphere", "Skull", skin, parent=head, segments=16, ring_count=10, radius=0.13,
                 scale=(1, 1.02, 1.08))
helmet = common.primitive("uv_sphere", "Helmet", trim, parent=head, segments=16, ring_count=8, radius=0.145,
                          location=(0, 0.012, 0.03))
helmet.scale = (1.02, 1.05, 0.85)
common.primitive("torus", "Brim", trim, parent=head, major_radius=0.14, minor_radius=0.014, major_segments=18,
                 minor_segments=4, location=(0, 0, 0.035))
band = common.primitive("cube", "Visor", visor, parent=head, bevel=0.012, size=1, location=(0, -0.1, -0.005))
band.scale = (0.2, 0.07, 0.055)
for x in (-0.045, 0.045):
    common.primitive("uv_sphere", "Eye", eyes, parent=head, segments=8, ring_count=5, radius=0.018,
                     location=(x, -0.133, -0.004), scale=(1.2, 0.5, 0.8))

chest = common.empty("Chest")
plate = common.primitive("cube", "Plate", skin, parent=chest, bevel=0.03, size=1)
plate.scale = (0.42, 0.24, 0.3)
for x in (-0.2, 0.2):
    common.primitive("uv_sphere", "Guard", trim, parent=chest, segments=12, ring_count=6, radius=0.09,
                     location=(x, 0, 0.11), scale=(1.1, 1, 0.7))
belt = common.primitive("cube", "Strap", strap, parent=chest, size=1, location=(0, 0, 0.0))
belt.scale = (0.06, 0.25, 0.31)
belt.rotation_euler = (0, 0.6, 0)

export_stable(os.path.join(os.path.dirname(__file__), "enemy.glb"))

# The other kinds' gear goes to a file of its own.
for obj in list(bpy.data.objects):
    bpy.data.objects.remove(obj)
iron = common.material("Iron", (0.16, 0.16, 0.18), roughness=0.35)
horn = common.material("Horn", (0.3, 0.27, 0.22), roughness=0.4)
# The weapon parts' own materials are metal grey and near black: these are multiplied by them.
steel = common.material("Steel", (1, 1, 1), roughness=0.25)
wood = common.material("Wood", (0.6, 0.38, 0.22))
cell = common.material("Cell", (1, 1, 1), emission=(1.0, 0.95, 0.8))



def slab(name, outline, thickness, material_, parent, location=(0, 0, 0), rotation=(0, 0, 0)):
    """A flat plate: the outline (in its XY plane) pushed out `thickness` along Z, centred."""
    n = len(outline)
    points = [(x, y, -thickness / 2) for x, y in outline] + [(x, y, thickness / 2) for x, y in outline]
    faces = [tuple(reversed(range(n))), tuple(range(n, 2 * n))]
    faces += [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(points, [], faces)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    obj.data.materials.append(material_)
    obj.parent = parent
    obj.location = location
    obj.rotation_euler = rotation
    return obj


def skull(head, radius=0.13):
    common.primitive("uv_sphere", "Skull", skin, parent=head, segments=12, ring_count=7, radius=radius,
                     scale=(1, 1.02, 1.08))


def glowing_eyes(head, y=-0.133, z=-0.004):
    for x in (-0.045, 0.045):
        common.primitive("uv_sphere", "Eye", eyes, parent=head, segments=8, ring_count=4, radius=0.018,
                         location=(x, y, z), scale=(1.2, 0.5, 0.8))


def dome(head, name, scale=(1.02, 1.05, 0.85), z=0.03):
    helmet = common.primitive("uv_sphere", name, trim, parent=head, segments=14, ring_count=7, radius=0.145,
                              location=(0, 0.012, z))
    helmet.scale = scale
    return helmet


def chest_plate(chest):
    plate = common.primitive("cube", "Plate", skin, parent=chest, bevel=0.03, size=1)
    plate.scale = (0.42, 0.24, 0.3)
    belt = common.primitive("cube", "Strap", strap, parent=chest, size=1)
    belt.scale = (0.06, 0.25, 0.31)
    belt.rotation_euler = (0, 0.6, 0)


# The brawler: a helm with a dark crest from brow to nape and two horns sweeping out and forward.
brawler = common.empty("BrawlerHead")
skull(brawler)
dome(brawler, "Helm", scale=(1.04, 1.06, 0.9))
slot = common.primitive("cube", "Visor", visor, parent=brawler, bevel=0.01, size=1, location=(0, -0.11, -0.005))
slot.scale = (0.19, 0.05, 0.04)
glowing_eyes(brawler, y=-0.138)
crest = [(-0.14 * math.cos(a), 0.2 * math.sin(a)) for a in [math.radians(d) for d in range(15, 166, 25)]]
slab("Crest", [(y, z) for y, z in crest] + [(0.09, 0.08), (-0.09, 0.08)], 0.03, iron, brawler,
     location=(0, 0.01, 0.04), rotation=(math.pi / 2, 0, math.pi / 2))
for side in (-1, 1):
    points = [(side * (0.12 + 0.16 * t), -0.02 - 0.1 * t ** 2, 0.05 + 0.06 * t + 0.14 * t ** 3)
              for t in (0, 0.4, 0.75, 1.0)]
    common.skinned("Horn", points, [(0, 1), (1, 2), (2, 3)], [0.042, 0.032, 0.02, 0.006], horn, parent=brawler)

# Heavy pauldrons, each a dome over a second plate with a dark rim and a stud.
brawler_chest = common.empty("BrawlerChest")
chest_plate(brawler_chest)
for x in (-0.23, 0.23):
    common.primitive("uv_sphere", "Pauldron", trim, parent=brawler_chest, segments=10, ring_count=5, radius=0.13,
                     location=(x, 0, 0.1), scale=(1.1, 1.05, 0.72))
    common.primitive("uv_sphere", "Plate", trim, parent=brawler_chest, segments=10, ring_count=5, radius=0.12,
                     location=(x * 1.12, 0, 0.04), scale=(1.0, 1.0, 0.6))
    common.primitive("torus", "Rim", iron, parent=brawler_chest, major_radius=0.13, minor_radius=0.016,
                     major_segments=14, minor_segments=4, location=(x * 1.05, 0, 0.07), rotation=(0, math.copysign(0.35, x), 0))
    common.primitive("cone", "Stud", iron, parent=brawler_chest, vertices=6, radius1=0.03, depth=0.06,
                     location=(x * 1.1, 0, 0.2))

# A gauntlet for the brawler's fists: a big knuckled fist with an iron cuff, hanging from the wrist.
gauntlet = common.empty("Gauntlet")
fist = common.primitive("cube", "Fist", skin, parent=gauntlet, bevel=0.025, size=1, location=(0, 0, -0.01))
fist.scale = (0.13, 0.14, 0.13)
common.primitive("cylinder", "Cuff", iron, parent=gauntlet, vertices=10, radius=0.068, depth=0.06,
                 location=(0, 0, 0.07))
knuckles = common.primitive("cube", "Knuckles", iron, parent=gauntlet, bevel=0.01, size=1, location=(0, -0.07, -0.03))
knuckles.scale = (0.135, 0.03, 0.05)

# The raider: a helm with a tall spike on top, a nose guard and cheek plates.
raider = common.empty("RaiderHead")
skull(raider)
dome(raider, "Helm", scale=(1.02, 1.05, 0.95))
common.primitive("cone", "Spike", iron, parent=raider, vertices=8, radius1=0.035, depth=0.17, location=(0, 0.01, 0.2))
common.primitive("cylinder", "Band", iron, parent=raider, vertices=16, radius=0.15, depth=0.03, location=(0, 0.01, 0.03))
nose = common.primitive("cube", "NoseGuard", iron, parent=raider, bevel=0.006, size=1, location=(0, -0.145, -0.02))
nose.scale = (0.03, 0.02, 0.11)
for x in (-0.1, 0.1):
    cheek = common.primitive("cube", "Cheek", trim, parent=raider, bevel=0.01, size=1, location=(x, -0.07, -0.06))
    cheek.scale = (0.05, 0.12, 0.11)
    cheek.rotation_euler = (0, 0, math.copysign(0.5, x))
glowing_eyes(raider)

# The raider's axe, on the weapon's head: a haft with a double blade across it near the end.
axe = common.empty("Axe")
common.primitive("cylinder", "Haft", wood, parent=axe, vertices=8, radius=0.024, depth=0.58,
                 location=(0, 0.03, 0), rotation=(math.pi / 2, 0, 0))
blade = [(0.03, 0.05), (0.08, 0.07), (0.15, 0.11), (0.165, 0.0), (0.15, -0.11), (0.08, -0.06), (0.03, -0.04)]
for side in (-1, 1):
    slab("Blade", [(side * x, y) for x, y in blade][:: side], 0.022, steel, axe, location=(0, -0.17, 0))
common.primitive("cylinder", "Socket", iron, parent=axe, vertices=8, radius=0.04, depth=0.12,
                 location=(0, -0.17, 0), rotation=(math.pi / 2, 0, 0))
common.primitive("cone", "Tip", steel, parent=axe, vertices=8, radius1=0.026, depth=0.08,
                 location=(0, -0.28, 0), rotation=(-math.pi / 2, 0, 0))

# The gunner: a skull cap, a wide glowing visor across the eyes (a bar, where the others show two
# dots) and an ear piece with a tall antenna.
gunner = common.empty("GunnerHead")
skull(gunner)
dome(gunner, "Cap", scale=(1.03, 1.05, 0.75), z=0.045)
frame = common.primitive("cube", "VisorFrame", iron, parent=gunner, bevel=0.012, size=1, location=(0, -0.105, 0.0))
frame.scale = (0.27, 0.08, 0.075)
lens = common.primitive("cube", "Lens", cell, parent=gunner, bevel=0.008, size=1, location=(0, -0.14, 0.0))
lens.scale = (0.22, 0.02, 0.035)
for x in (-0.14, 0.14):
    common.primitive("cylinder", "EarPiece", iron, parent=gunner, vertices=10, radius=0.045, depth=0.035,
                     location=(x, 0, 0), rotation=(0, math.pi / 2, 0))
common.primitive("cylinder", "Antenna", iron, parent=gunner, vertices=6, radius=0.008, depth=0.26,
                 location=(0.15, 0.01, 0.13))
common.primitive("uv_sphere", "AntennaTip", cell, parent=gunner, segments=6, ring_count=4, radius=0.018,
                 location=(0.15, 0.01, 0.27))

# The gunner's blaster, on the pistol's barrel: a chunky body, a ribbed barrel with a wide muzzle,
# a glowing cell along each side and a sight fin.
blaster = common.empty("Blaster")
body = common.primitive("cube", "Body", steel, parent=blaster, bevel=0.012, size=1, location=(0, 0.02, 0))
body.scale = (0.09, 0.24, 0.1)
common.primitive("cylinder", "Barrel", steel, parent=blaster, vertices=10, radius=0.03, depth=0.22,
                 location=(0, -0.19, 0.01), rotation=(math.pi / 2, 0, 0))
for y in (-0.14, -0.21):
    common.primitive("torus", "Rib", steel, parent=blaster, major_radius=0.034, minor_radius=0.009,
                     major_segments=10, minor_segments=4, location=(0, y, 0.01), rotation=(math.pi / 2, 0, 0))
common.primitive("cylinder", "Muzzle", steel, parent=blaster, vertices=10, radius=0.046, depth=0.05,
                 location=(0, -0.3, 0.01), rotation=(math.pi / 2, 0, 0))
for x in (-0.05, 0.05):
    common.primitive("cylinder", "Cell", cell, parent=blaster, vertices=8, radius=0.02, depth=0.16,
                     location=(x, 0.02, 0.0), rotation=(math.pi / 2, 0, 0))
slab("Sight", [(0.06, 0), (-0.04, 0), (-0.02, 0.04), (0.04, 0.04)], 0.012, steel, blaster,
     location=(0, 0.02, 0.05), rotation=(math.pi / 2, 0, math.pi / 2))

def merge_parts():
    """One mesh per piece of gear (modifiers applied), so that the file carries a few meshes, not dozens."""
    meshes = [o for o in bpy.data.objects if o.type == "MESH"]
    for obj in meshes:
        obj.select_set(True)
    bpy.context.view_layer.objects.active = meshes[0]
    bpy.ops.object.convert(target="MESH")
    for root in [o for o in bpy.data.objects if o.type == "EMPTY" and o.parent is None]:
        bpy.ops.object.select_all(action="DESELECT")
        parts = sorted((o for o in root.children if o.type == "MESH"), key=lambda o: o.name)
        for obj in parts:
            obj.select_set(True)
        bpy.context.view_layer.objects.active = parts[0]
        bpy.ops.object.join()
    for mesh in bpy.data.meshes:
        while mesh.uv_layers:
            mesh.uv_layers.remove(mesh.uv_layers[0])


merge_parts()
export_stable(os.path.join(os.path.dirname(__file__), "enemy_gear.glb"))
