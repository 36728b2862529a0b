#!/usr/bin/python3
"""Draws the window icon: a cream chess knight on a rounded blue tile.

usage: make_icon.py <output .ico>
       make_icon.py --png <size> <output .png>

Writes one 32 x 32 image at 32 bits per pixel in an ICO container: the
directory (6 + 16 bytes), a 40-byte bitmap header, 4,096 bytes of bottom-up
BGRA pixels and a 128-byte transparency mask, 4,286 bytes in all. The knight is
DejaVu Sans's solid knight U+265E, its detail lines left in the tile's colour;
edges are smoothed by 8 x 8 supersampling.
The same drawing, scaled, gives the PNG icons the desktop file uses
(hicolor sizes 16 to 256).
The results are committed, so this runs only when the art changes.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pieces"))

SIZE = 32
SAMPLES = 8
KNIGHT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

TILE_TOP = (0x2f, 0x6f, 0x9a)
TILE_BOTTOM = (0x16, 0x33, 0x52)
TILE_EDGE = (0x0e, 0x22, 0x38)
KNIGHT = (0xf6, 0xee, 0xda)
SHADOW = (0x08, 0x14, 0x22)


def knight_polygons():
    import glyph_svg
    font = glyph_svg.open_font(KNIGHT_FONT)
    layer = glyph_svg.layer_of(font[0x265E])
    x0, y0, x1, y1 = layer.boundingBox()
    scale = 22.0 / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    polygons = []
    for contour in layer:
        polygon = []
        for x, y in _flatten(contour):
            polygon.append((16 + (x - cx) * scale, 16.5 - (y - cy) * scale))
        polygons.append(polygon)
    return polygons


def _flatten(contour, pieces=8):
    points = list(contour)
    first = next(i for i, p in enumerate(points) if p.on_curve)
    points = points[first:] + points[:first]
    out = [(points[0].x, points[0].y)]
    pending = []
    for p in points[1:] + points[:1]:
        if not p.on_curve:
            pending.append((p.x, p.y))
            continue
        s, e = out[-1], (p.x, p.y)
        if len(pending) == 2:
            (ax, ay), (bx, by) = pending
            for i in range(1, pieces + 1):
                t = i / pieces
                u = 1 - t
                out.append((u**3 * s[0] + 3*u*u*t * ax + 3*u*t*t * bx + t**3 * e[0],
                            u**3 * s[1] + 3*u*u*t * ay + 3*u*t*t * by + t**3 * e[1]))
        else:
            out.append(e)
        pending = []
    return out


def inside_any(x, y, polygons):
    hits = 0
    for polygon in polygons:
        n = len(polygon)
        for i in range(n):
            x1, y1 = polygon[i - 1]
            x2, y2 = polygon[i]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hits += 1
    return hits % 2 == 1


def in_tile(x, y):
    """Rounded square from 1 to 31 with corner radius 6."""
    lo, hi, r = 1.0, 31.0, 6.0
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_tile_inner(x, y):
    lo, hi, r = 2.0, 30.0, 5.0
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def render(size=SIZE, samples=SAMPLES):
    """The drawing at `size` pixels: the 32-unit art scaled to fit."""
    polygons = knight_polygons()
    shadow = [[(x + 0.9, y + 0.9) for x, y in p] for p in polygons]
    unit = SIZE / size
    pixels = []  # rows top to bottom, (r, g, b, a) with 0..255
    for row in range(size):
        line = []
        for col in range(size):
            acc = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (col + (sx + 0.5) / samples) * unit
                    y = (row + (sy + 0.5) / samples) * unit
                    if not in_tile(x, y):
                        continue
                    if inside_any(x, y, polygons):
                        colour = KNIGHT
                    elif inside_any(x, y, shadow):
                        colour = mix(mix(TILE_TOP, TILE_BOTTOM, y / SIZE), SHADOW, 0.55)
                    elif in_tile_inner(x, y):
                        colour = mix(TILE_TOP, TILE_BOTTOM, y / SIZE)
                    else:
                        colour = TILE_EDGE
                    for i in range(3):
                        acc[i] += colour[i]
                    alpha += 1
            n = samples * samples
            if alpha:
                # Straight (not premultiplied) alpha, as ICO stores it.
                rgb = [round(c / alpha) for c in acc]
                line.append((rgb[0], rgb[1], rgb[2], round(255 * alpha / n)))
            else:
                line.append((0, 0, 0, 0))
        pixels.append(line)
    return pixels


def ico_bytes(pixels):
    xor = bytearray()
    for line in reversed(pixels):  # bottom-up
        for r, g, b, a in line:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    for line in reversed(pixels):
        bits = 0
        for col, (_, _, _, a) in enumerate(line):
            if a == 0:
                bits |= 1 << (31 - col)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    data = directory + entry + image
    assert len(data) == 4286
    return data


def png_bytes(pixels):
    import zlib
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(v for pixel in line for v in pixel) for line in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main(argv):
    if len(argv) == 4 and argv[1] == "--png":
        size = int(argv[2])
        # Fewer samples per pixel as pixels get smaller in the art.
        data = png_bytes(render(size, max(2, SAMPLES * SIZE // size)))
        output = argv[3]
    elif len(argv) == 2:
        data = ico_bytes(render())
        output = argv[1]
    else:
        raise SystemExit(__doc__)
    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, output)


if __name__ == "__main__":
    main(sys.argv)
