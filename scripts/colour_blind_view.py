#!/usr/bin/env python3
"""Shows screenshots as players with red-green colour blindness see them.

    python3 scripts/colour_blind_view.py shot.png [more.png ...] [--out DIR]

writes shot-protanopia.png and shot-deuteranopia.png (beside each picture, or in DIR), and
shot-views.png with the three side by side. The simulation is the colour-matrix model of Machado,
Oliveira and Fernandes (2009) at full severity, applied to linear RGB. Standard library only: it
reads and writes 8-bit RGB and RGBA PNGs, the kind the game's --screenshot writes.
"""
import argparse
import os
import sys

from png_rgb import PngError, read_png, write_png

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(v) for v in range(256)]
# Back to sRGB through a fine table of linear values.
STEPS = 4096
ENCODE = [round(255 * (v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))
          for v in (i / (STEPS - 1) for i in range(STEPS))]


def simulate(rows, matrix):
    (a, b, c), (d, e, f), (g, h, i) = matrix
    out, cache = [], {}
    for row in rows:
        line = bytearray(len(row))
        for x in range(0, len(row), 3):
            key = row[x:x + 3]
            mapped = cache.get(key)
            if mapped is None:
                r, gr, bl = LINEAR[key[0]], LINEAR[key[1]], LINEAR[key[2]]
                mapped = bytes(ENCODE[int(min(max(v, 0.0), 1.0) * (STEPS - 1) + 0.5)]
                               for v in (a * r + b * gr + c * bl, d * r + e * gr + f * bl, g * r + h * gr + i * bl))
                cache[key] = mapped
            line[x:x + 3] = mapped
        out.append(bytes(line))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pictures", nargs="+", help="PNG screenshots")
    parser.add_argument("--out", help="folder for the results (default: beside each picture)")
    args = parser.parse_args()
    status = 0
    for path in args.pictures:
        try:
            width, height, rows = read_png(path)
        except (OSError, PngError) as e:
            print(f"colour_blind_view: {e}", file=sys.stderr)
            status = 1
            continue
        folder = args.out or os.path.dirname(os.path.abspath(path))
        os.makedirs(folder, exist_ok=True)
        stem = os.path.join(folder, os.path.splitext(os.path.basename(path))[0])
        views = [rows]
        for name, matrix in MATRICES.items():
            seen = simulate(rows, matrix)
            write_png(f"{stem}-{name}.png", width, seen)
            views.append(seen)
        gap = b"\xff" * 3 * 8
        side_by_side = [gap.join(view[y] for view in views) for y in range(height)]
        write_png(f"{stem}-views.png", width * 3 + 16, side_by_side)
        print(f"{stem}-views.png: as drawn, protanopia, deuteranopia")
    return status


if __name__ == "__main__":
    sys.exit(main())
