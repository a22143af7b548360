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
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


class PngError(Exception):
    pass


def read_png(path):
    """(width, height, rows of RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PngError(f"{path}: the file ends inside a {kind.decode(errors='replace')} chunk")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if not header:
        raise PngError(f"{path}: no image header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise PngError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
    channels = 3 if colour == 2 else 4
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError(f"{path}: damaged image data ({e})")
    stride = width * channels
    if len(raw) < (stride + 1) * height:
        raise PngError(f"{path}: the image data is short")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                raise PngError(f"{path}: unknown row filter {kind}")
        previous = line
        rgb = line if channels == 3 else bytearray(v for i, v in enumerate(line) if i % 4 != 3)
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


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
            write_png(f"{stem}-{name}.png", width, height, seen)
            views.append(seen)
        gap = b"\xff" * 3 * 8
        side_by_side = [gap.join(view[y] for view in views) for y in range(height)]
        write_png(f"{stem}-views.png", width * 3 + 16, height, side_by_side)
        print(f"{stem}-views.png: as drawn, protanopia, deuteranopia")
    return status


if __name__ == "__main__":
    sys.exit(main())
