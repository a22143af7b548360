#!/usr/bin/env python3
"""Lays PNG screenshots out as one contact sheet, each shrunk to a tile of the given width.

    python3 scripts/contact_sheet.py OUT.png TILE_WIDTH COLUMNS IN.png...

Only the standard library: reads and writes 8-bit RGB or RGBA PNGs as the game writes them."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"contact_sheet: {path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise SystemExit(f"contact_sheet: {path} is not an 8-bit RGB(A) PNG without interlacing")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def shrink(image, tile_width):
    width, height, rows = image
    # Every step-th pixel of every step-th row, the step chosen so that the whole width fits the tile.
    step = -(-width // tile_width)
    return [b"".join(row[x * 3:x * 3 + 3] for x in range(0, width, step)) for row in rows[::step]]


def write_png(path, width, rows):
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out, tile_width, columns, paths = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    tiles = [shrink(read_png(p), tile_width) for p in paths]
    tile_height = max(len(t) for t in tiles)
    gap = 6
    sheet_width = columns * tile_width + (columns + 1) * gap
    background = bytes((18, 20, 32))
    rows = []
    for start in range(0, len(tiles), columns):
        rows += [background * sheet_width] * gap
        group = tiles[start:start + columns]
        for y in range(tile_height):
            line = background * gap
            for t in group:
                row = t[y] if y < len(t) else b""
                line += row + background * (tile_width - len(row) // 3) + background * gap
            rows.append(line + background * (sheet_width - len(line) // 3))
    rows += [background * sheet_width] * gap
    write_png(out, sheet_width, rows)


if __name__ == "__main__":
    main()
