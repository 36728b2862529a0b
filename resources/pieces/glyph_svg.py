"""Turns FontForge glyph outlines into SVG path data.

Shared by the piece-set generator and the chess font builder, which both start
from the chess glyphs (U+2654..U+265F) of free fonts installed from Debian.
"""

import fontforge

# Piece letter -> (outline glyph used for white, solid glyph used for black).
CHESS_CODEPOINTS = {
    "K": (0x2654, 0x265A),
    "Q": (0x2655, 0x265B),
    "R": (0x2656, 0x265C),
    "B": (0x2657, 0x265D),
    "N": (0x2658, 0x265E),
    "P": (0x2659, 0x265F),
}


def open_font(path):
    """Opens a font; FontForge chatters about glyph names on stderr, so callers
    keep that stream for failures only."""
    return fontforge.open(path)


def layer_of(glyph):
    """A copy of the glyph's outline with references resolved, as cubic curves."""
    layer = glyph.foreground.dup()
    for ref_name, matrix, *_ in glyph.references:
        ref_layer = glyph.font[ref_name].foreground.dup()
        ref_layer.transform(matrix)
        for contour in ref_layer:
            layer += contour
    layer.is_quadratic = False
    return layer


def _fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def contour_to_path(contour, tx):
    """SVG path data of one closed cubic contour; tx maps (x, y) to SVG."""
    points = list(contour)
    if not points:
        return ""
    # Start on an on-curve point so the segments read in order.
    start = next((i for i, p in enumerate(points) if p.on_curve), 0)
    points = points[start:] + points[:start]
    x, y = tx(points[0].x, points[0].y)
    parts = [f"M{_fmt(x)} {_fmt(y)}"]
    pending = []
    for p in points[1:] + points[:1]:
        if not p.on_curve:
            pending.append(tx(p.x, p.y))
            continue
        ex, ey = tx(p.x, p.y)
        if len(pending) == 2:
            (ax, ay), (bx, by) = pending
            parts.append(f"C{_fmt(ax)} {_fmt(ay)} {_fmt(bx)} {_fmt(by)} {_fmt(ex)} {_fmt(ey)}")
        elif len(pending) == 1:
            (ax, ay), = pending
            parts.append(f"Q{_fmt(ax)} {_fmt(ay)} {_fmt(ex)} {_fmt(ey)}")
        else:
            parts.append(f"L{_fmt(ex)} {_fmt(ey)}")
        pending = []
    parts.append("Z")
    return "".join(parts)


def layer_to_path(layer, tx):
    return "".join(contour_to_path(c, tx) for c in layer)


def _polygon(contour):
    return [(p.x, p.y) for p in contour]


def point_inside(point, polygon):
    x, y = point
    inside = False
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < cross:
                inside = not inside
    return inside


def outer_contours(layer):
    """The contours not enclosed by another one: the piece's silhouette."""
    contours = list(layer)
    polygons = [_polygon(c) for c in contours]
    result = fontforge.layer()
    for i, contour in enumerate(contours):
        probe = polygons[i][0]
        enclosed = any(j != i and len(polygons[j]) > 2 and point_inside(probe, polygons[j])
                       for j in range(len(contours)))
        if not enclosed:
            result += contour
    result.is_quadratic = False
    return result


def bbox_union(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))
