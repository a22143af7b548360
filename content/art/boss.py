# The boss's own head and chest, hung on the same rigid parts as the enemies' (so it flinches and
# falls as they do): a heavy helm with a crown of spikes, curled horns and a face guard, and a broad
# breastplate with spiked pauldrons and a gorget. Light greys take the boss's element colour; the dark
# visor, the horns' tips and the straps stay dark. The face looks along -y (the game's forward).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clear_scene()
shell = common.material("Shell", (0.92, 0.92, 0.92))
trim = common.material("Trim", (0.62, 0.62, 0.62))
horn = common.material("Horn", (0.3, 0.27, 0.22), roughness=0.4)
dark = common.material("Dark", (0.07, 0.06, 0.07), roughness=0.3)
eyes = common.material("Eyes", (1, 1, 1), emission=(1.0, 0.35, 0.15))

head = common.empty("Head")
common.primitive("uv_sphere", "Skull", shell, parent=head, segments=18, ring_count=10, radius=0.15,
                 scale=(1.05, 1.02, 1.08))
helm = common.primitive("uv_sphere", "Helm", trim, parent=head, segments=18, ring_count=9, radius=0.165,
                        location=(0, 0.01, 0.03))
helm.scale = (1.04, 1.06, 0.88)
guard = common.primitive("cube", "FaceGuard", dark, parent=head, bevel=0.015, size=1, location=(0, -0.125, -0.02))
guard.scale = (0.22, 0.08, 0.09)
for x in (-0.05, 0.05):
    common.primitive("uv_sphere", "Eye", eyes, parent=head, segments=8, ring_count=5, radius=0.02,
                     location=(x, -0.165, 0.0), scale=(1.3, 0.5, 0.7))
common.primitive("torus", "CrownBand", trim, parent=head, major_radius=0.15, minor_radius=0.018,
                 major_segments=20, minor_segments=5, location=(0, 0, 0.1))
for i in range(7):
    a = math.radians(-90 + (i - 3) * 26)
    spike = common.primitive("cone", "CrownSpike", trim, parent=head, vertices=6, radius1=0.028, depth=0.11,
                             location=(0.15 * math.cos(a), 0.15 * math.sin(a), 0.16 + (0.03 if i == 3 else 0)))
    spike.rotation_euler = (0.25 * math.sin(a), -0.25 * math.cos(a), 0)
for side in (-1, 1):
    # A horn: a tapering tube that sweeps out, up and forward.
    points = [(side * (0.12 + 0.2 * t), -0.03 - 0.06 * t, 0.02 + 0.05 * t + 0.2 * t ** 3)
              for t in (0, 0.35, 0.7, 1.0)]
    common.skinned("Horn", points, [(0, 1), (1, 2), (2, 3)], [0.05, 0.04, 0.026, 0.008], horn, parent=head)

chest = common.empty("Chest")
plate = common.primitive("cube", "Plate", shell, parent=chest, bevel=0.04, size=1)
plate.scale = (0.5, 0.3, 0.34)
ridge = common.primitive("cube", "Ridge", trim, parent=chest, bevel=0.02, size=1, location=(0, -0.15, 0.02))
ridge.scale = (0.08, 0.04, 0.3)
gorget = common.primitive("cylinder", "Gorget", trim, parent=chest, vertices=16, radius=0.13, depth=0.07,
                          location=(0, 0, 0.18))
for x in (-0.27, 0.27):
    common.primitive("uv_sphere", "Pauldron", trim, parent=chest, segments=14, ring_count=7, radius=0.13,
                     location=(x, 0, 0.12), scale=(1.15, 1.05, 0.75))
    for k, (dx, dz) in enumerate(((0.0, 0.1), (0.06, 0.07), (-0.06, 0.07))):
        spike = common.primitive("cone", "PauldronSpike", dark, parent=chest, vertices=6, radius1=0.025,
                                 depth=0.1, location=(x + math.copysign(dx, x), 0, 0.12 + dz))
        spike.rotation_euler = (0, math.copysign(0.5 if k else 0.2, x), 0)
belt = common.primitive("cube", "Strap", dark, parent=chest, size=1, location=(0, 0, -0.13))
belt.scale = (0.52, 0.32, 0.05)

common.export(os.path.join(os.path.dirname(__file__), "boss.glb"))
