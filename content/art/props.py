# Scenery: a layered pine, a faceted rock, a cactus with arms and an explosive barrel with bands and
# a hazard stripe. Each stands on its origin; colours are in the materials so one mesh draws each prop.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clear_scene()
bark = common.material("Bark", (0.3, 0.18, 0.09))
needles = common.material("Needles", (0.1, 0.32, 0.12))
needles_light = common.material("NeedlesLight", (0.16, 0.42, 0.15))
stone = common.material("Stone", (0.9, 0.9, 0.88), roughness=0.9)  # tinted per place by the game
cactus_green = common.material("CactusGreen", (0.2, 0.45, 0.17))
spines = common.material("Spines", (0.85, 0.8, 0.6))
barrel_red = common.material("BarrelRed", (0.6, 0.04, 0.02), emission=(0.12, 0.01, 0))
barrel_band = common.material("BarrelBand", (1.0, 0.6, 0.02), emission=(0.9, 0.55, 0.05))
steel = common.material("Steel", (0.2, 0.2, 0.22), roughness=0.3)

pine = common.empty("Pine")
common.primitive("cylinder", "Trunk", bark, parent=pine, vertices=7, radius=0.16, depth=1.4, location=(0, 0, 0.7))
for i, (r, z, h) in enumerate([(1.15, 1.9, 1.5), (0.9, 2.7, 1.3), (0.62, 3.4, 1.1), (0.35, 4.0, 0.8)]):
    tier = common.primitive("cone", "Tier", needles if i % 2 == 0 else needles_light, parent=pine, smooth=False,
                            vertices=8, radius1=r, radius2=r * 0.15, depth=h, location=(0, 0, z),
                            rotation=(0, 0, i * 0.4))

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

common.export(os.path.join(os.path.dirname(__file__), "props.glb"))
