# Enemy parts that hang on the ragdoll's rigid bodies: a helmeted head with a visor and glowing eyes,
# and a chest with shoulder guards. Light greys take the enemy's element colour from its material;
# the dark visor and the straps stay dark whatever the colour. The face looks along -y (the game's
# forward once exported).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clear_scene()
skin = common.material("Shell", (0.92, 0.92, 0.92))
trim = common.material("Trim", (0.6, 0.6, 0.6))
visor = common.material("Visor", (0.05, 0.05, 0.07), roughness=0.2)
eyes = common.material("Eyes", (1, 1, 1), emission=(1.0, 0.95, 0.7))
strap = common.material("Strap", (0.12, 0.1, 0.1))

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

common.export(os.path.join(os.path.dirname(__file__), "enemy.glb"))
