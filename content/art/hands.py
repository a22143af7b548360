# The first-person gloves: a palm, four curled fingers and a thumb grown with the skin modifier, on a
# wrist with a bevelled cuff. Fingers point along -y (the game's forward once exported), the back of
# the hand up. The glove is white so that the game's glove colour shows as it is.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clear_scene()
glove = common.material("Glove", (0.95, 0.95, 0.95))
cuff = common.material("Cuff", (0.45, 0.45, 0.5))
seam = common.material("Seam", (0.25, 0.25, 0.28))


def hand(name, side):
    # The root stays unturned (a part is placed in its own node's space); the casting pose, fingers
    # raised and turned in a little, sits on the child.
    root = common.empty(name)
    pose = common.empty(name + "Pose", parent=root)
    pose.rotation_euler = (-0.6, 0, 0.25 * side)
    # The stick figure: wrist, palm centre, knuckles, then three joints per finger curling down.
    points = [(0, 0.06, 0), (0, 0, 0.005)]
    edges = [(0, 1)]
    radii = [(0.032, 0.022), (0.045, 0.022)]
    for i, (x, length) in enumerate([(-0.03, 0.85), (-0.01, 1.0), (0.01, 0.95), (0.03, 0.75)]):
        knuckle = len(points)
        points.append((x * side, -0.045, 0.004))
        edges.append((1, knuckle))
        radii.append(0.012)
        prev = knuckle
        for j, (dy, dz) in enumerate([(-0.028, -0.004), (-0.022, -0.012), (-0.016, -0.014)]):
            points.append((x * side * (1 + 0.05 * j), points[prev][1] + dy * length, points[prev][2] + dz * length))
            edges.append((prev, len(points) - 1))
            radii.append(0.0105 - 0.0012 * j)
            prev = len(points) - 1
    thumb = len(points)
    points += [(-0.04 * side, 0.02, -0.004), (-0.062 * side, -0.006, -0.01), (-0.07 * side, -0.03, -0.018)]
    edges += [(1, thumb), (thumb, thumb + 1), (thumb + 1, thumb + 2)]
    radii += [0.015, 0.012, 0.0105]
    common.skinned(name + "Glove", points, edges, radii, glove, levels=1, parent=pose)
    band = common.primitive("cylinder", name + "Cuff", cuff, parent=pose, bevel=0.005, vertices=14,
                            radius=0.036, depth=0.035, location=(0, 0.09, 0), rotation=(1.5708, 0, 0))
    band.scale = (1, 0.7, 1)
    seam_ring = common.primitive("torus", name + "Seam", seam, parent=pose, major_radius=0.035, minor_radius=0.0035,
                                 major_segments=14, minor_segments=4, location=(0, 0.072, 0),
                                 rotation=(1.5708, 0, 0))
    seam_ring.scale = (1, 0.7, 1)
    return root


hand("RightGlove", 1)
hand("LeftGlove", -1)
common.export(os.path.join(os.path.dirname(__file__), "hands.glb"))
