#!/usr/bin/env python3
"""Lays PNG screenshots out as one contact sheet, each shrunk to a tile of the given width.

    python3 scripts/contact_sheet.py OUT.png TILE_WIDTH COLUMNS IN.png...

An IN of "-" leaves its tile empty, so that rows can line up.

Only the standard library: reads and writes 8-bit RGB or RGBA PNGs as the game writes them."""
import sys

from png_rgb import PngError, read_png, write_png


def shrink(image, tile_width):
    width, height, rows = image
    # Every step-th pixel of every step-th row, the step chosen so that the whole width fits the tile.
    step = -(-width // tile_width)
    return [b"".join(row[x * 3:x * 3 + 3] for x in range(0, width, step)) for row in rows[::step]]


def main():
    out, tile_width, columns, paths = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    try:
        tiles = [[] if p == "-" else shrink(read_png(p), tile_width) for p in paths]
    except (OSError, PngError) as e:
        raise SystemExit(f"contact_sheet: {e}")
    tile_height = max((len(t) for t in tiles), default=0)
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
