#!/usr/bin/python3
"""Builds the "Chess Alpha" diagram font.

usage: make_chess_alpha.py <output .ttf>

A board is typed as text, one character per square:
  white pawn..king  P H B R Q K     black pawn..king  O J N T W L
  upper case: the piece on a dark square, lower case: on a light square,
  "+": an empty dark square, " ": an empty light square.
Dark squares are hatched diagonally; a piece on a dark square sits in a clear
halo cut out of the hatching. The piece outlines are DejaVu Sans's chess
glyphs (outline glyph for white, solid glyph for black).
"""

import os
import sys

import fontforge

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pieces"))
import glyph_svg  # noqa: E402

SOURCE_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
]

EM = 1000
# Every character advances 1024 units (the width diagram writers declare); the
# square itself is EM x EM, centred, so it stays square at any text size.
ADVANCE = 1024
SIDE = EM
LEFT = (ADVANCE - SIDE) // 2

PIECE_HEIGHT = 860     # tallest piece, in font units
PIECE_BASELINE = 70    # gap between the square's bottom and the piece
HATCH_PITCH = 100      # distance between hatch lines, measured along x
HATCH_WIDTH = 34       # thickness of a hatch line, measured along x
HALO = 55              # clear margin around a piece on a dark square
MIN_HATCH_RUN = 40     # shorter pieces of hatch line are left out

WHITE_LETTERS = {"P": "P", "N": "H", "B": "B", "R": "R", "Q": "Q", "K": "K"}
BLACK_LETTERS = {"P": "O", "N": "J", "B": "N", "R": "T", "Q": "W", "K": "L"}


def polygon_contour(points):
    contour = fontforge.contour()
    contour.moveTo(*points[0])
    for point in points[1:]:
        contour.lineTo(*point)
    contour.closed = True
    return contour


def clip_to_square(polygon, x0, y0, x1, y1):
    """Sutherland-Hodgman clip of a convex polygon to an axis-aligned box."""
    def clip(points, inside, cut):
        result = []
        for i, current in enumerate(points):
            previous = points[i - 1]
            if inside(current):
                if not inside(previous):
                    result.append(cut(previous, current))
                result.append(current)
            elif inside(previous):
                result.append(cut(previous, current))
        return result

    def cut_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def cut_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    points = polygon
    for inside, cut in ((lambda p: p[0] >= x0, cut_x(x0)), (lambda p: p[0] <= x1, cut_x(x1)),
                        (lambda p: p[1] >= y0, cut_y(y0)), (lambda p: p[1] <= y1, cut_y(y1))):
        if not points:
            break
        points = clip(points, inside, cut)
    return [(round(x), round(y)) for x, y in points]


def _band_corners(c, t0, t1):
    """Corners of the part of the band x - y = c (HATCH_WIDTH wide along x)
    whose centre line runs from t0 to t1, t being the centre line's x."""
    half = HATCH_WIDTH / 2
    # The centre line is x - y = c + half; a point on it at x = t has y = t - c - half.
    # Offsetting by +-half along x keeps the ends vertical, inside the band.
    return [(t0 - half, t0 - c - half), (t0 + half, t0 - c - half),
            (t1 + half, t1 - c - half), (t1 - half, t1 - c - half)]


def hatching(clear=None):
    """Diagonal bands (rising to the right) filling the square, left out
    wherever clear(x, y) says the point belongs to a piece's halo."""
    layer = fontforge.layer()
    x0, y0, x1, y1 = LEFT, 0, LEFT + SIDE, SIDE
    c = x0 - y1 - HATCH_PITCH
    step = 4
    while c < x1 - y0 + HATCH_PITCH:
        # Runs of the centre line (parameterised by x) that stay clear of the piece.
        t_start = x0 - HATCH_WIDTH
        t_end = x1 + HATCH_WIDTH
        runs = []
        run_start = None
        t = t_start
        while t <= t_end:
            blocked = clear is not None and clear(t, t - c - HATCH_WIDTH / 2)
            if not blocked and run_start is None:
                run_start = t
            if blocked and run_start is not None:
                runs.append((run_start, t - step))
                run_start = None
            t += step
        if run_start is not None:
            runs.append((run_start, t_end))
        for a, b in runs:
            if b - a < MIN_HATCH_RUN:
                continue  # slivers between a piece and the square's edge look like dirt
            clipped = clip_to_square(_band_corners(c, a, b), x0, y0, x1, y1)
            if len(clipped) >= 3 and abs(_area(clipped)) > 50:
                if _area(clipped) > 0:  # clockwise, as TrueType wants outer contours
                    clipped.reverse()
                layer += polygon_contour(clipped)
        c += HATCH_PITCH
    return layer


def _area(points):
    return sum(points[i - 1][0] * p[1] - p[0] * points[i - 1][1] for i, p in enumerate(points)) / 2


class Pieces:
    def __init__(self, font_path):
        source = glyph_svg.open_font(font_path)
        self.layers = {}
        boxes = []
        for letter, (white_cp, black_cp) in glyph_svg.CHESS_CODEPOINTS.items():
            white = glyph_svg.layer_of(source[white_cp])
            black = glyph_svg.layer_of(source[black_cp])
            self.layers[letter] = (white, black)
            boxes += [white.boundingBox(), black.boundingBox()]
        _, y0, _, y1 = glyph_svg.bbox_union(boxes)
        self.scale = PIECE_HEIGHT / (y1 - y0)
        self.bottom = y0

    def placed(self, letter, black):
        """The piece's ink and its silhouette, scaled and centred in the square."""
        white_layer, black_layer = self.layers[letter]
        ink = (black_layer if black else white_layer).dup()
        x0, _, x1, _ = white_layer.boundingBox()
        centre = (x0 + x1) / 2
        matrix = (self.scale, 0, 0, self.scale,
                  ADVANCE / 2 - centre * self.scale,
                  PIECE_BASELINE - self.bottom * self.scale)
        ink.transform(matrix)
        silhouette = glyph_svg.outer_contours(ink)
        return ink, silhouette


def _flatten(contour, pieces=6):
    """A closed cubic contour as a polygon."""
    points = list(contour)
    first = next((i for i, p in enumerate(points) if p.on_curve), 0)
    points = points[first:] + points[:first]
    polygon = [(points[0].x, points[0].y)]
    pending = []
    for p in points[1:] + points[:1]:
        if not p.on_curve:
            pending.append((p.x, p.y))
            continue
        start = polygon[-1]
        end = (p.x, p.y)
        if len(pending) == 2:
            (ax, ay), (bx, by) = pending
            for i in range(1, pieces + 1):
                t = i / pieces
                u = 1 - t
                polygon.append((u ** 3 * start[0] + 3 * u * u * t * ax + 3 * u * t * t * bx + t ** 3 * end[0],
                                u ** 3 * start[1] + 3 * u * u * t * ay + 3 * u * t * t * by + t ** 3 * end[1]))
        else:
            polygon.append(end)
        pending = []
    return polygon


def _segment_distance_sq(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length_sq = dx * dx + dy * dy
    t = 0.0 if length_sq == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length_sq))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return ex * ex + ey * ey


def halo(silhouette):
    """A predicate telling whether a hatch line centred at (x, y) would come
    within HALO of the piece: true inside the piece and near its edge."""
    polygons = [_flatten(c) for c in silhouette]
    edges = [(p[i - 1][0], p[i - 1][1], p[i][0], p[i][1]) for p in polygons for i in range(len(p))]
    x0 = min(e[0] for e in edges)
    y0 = min(e[1] for e in edges)
    x1 = max(e[0] for e in edges)
    y1 = max(e[1] for e in edges)
    reach = HALO + HATCH_WIDTH / 2 / 2 ** 0.5
    reach_sq = reach * reach

    def blocked(x, y):
        if x < x0 - reach or x > x1 + reach or y < y0 - reach or y > y1 + reach:
            return False
        if any(glyph_svg.point_inside((x, y), p) for p in polygons):
            return True
        return any(_segment_distance_sq(x, y, *e) < reach_sq for e in edges)
    return blocked


def set_glyph(font, char, layer):
    glyph = font.createChar(ord(char), _glyph_name(char))
    if layer is not None:
        layer.round()
        glyph.foreground = layer
        glyph.correctDirection()
    glyph.width = ADVANCE
    return glyph


def _glyph_name(char):
    return {" ": "space", "+": "plus"}.get(char, char)


def build(font_path, out_path):
    pieces = Pieces(font_path)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = EM
    font.descent = 0
    font.familyname = "Chess Alpha"
    font.fontname = "ChessAlpha"
    font.fullname = "Chess Alpha"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = ("Corvane chess diagram font. Piece outlines from the chess glyphs of "
                      + os.path.basename(font_path) + " (see pieces/CREDITS).")
    font.appendSFNTName("English (US)", "SubFamily", "Regular")
    font.appendSFNTName("English (US)", "Preferred Family", "Chess Alpha")
    font.appendSFNTName("English (US)", "Preferred Styles", "Regular")
    # Line metrics equal to one square, so text laid out in rows tiles exactly.
    font.os2_winascent, font.os2_windescent = EM, 0
    font.os2_winascent_add = font.os2_windescent_add = False
    font.os2_typoascent, font.os2_typodescent, font.os2_typolinegap = EM, 0, 0
    font.os2_typoascent_add = font.os2_typodescent_add = False
    font.hhea_ascent, font.hhea_descent, font.hhea_linegap = EM, 0, 0
    font.hhea_ascent_add = font.hhea_descent_add = False
    font.os2_use_typo_metrics = True

    notdef = font.createChar(-1, ".notdef")
    notdef.width = ADVANCE

    set_glyph(font, " ", None)
    set_glyph(font, "+", hatching())

    for letter in "PNBRQK":
        for black, letters in ((False, WHITE_LETTERS), (True, BLACK_LETTERS)):
            ink, silhouette = pieces.placed(letter, black)
            set_glyph(font, letters[letter].lower(), ink.dup())

            dark = hatching(halo(silhouette))
            for contour in ink:
                dark += contour
            set_glyph(font, letters[letter], dark)

    tmp = out_path + ".tmp.ttf"
    font.generate(tmp, flags=("opentype",))
    os.replace(tmp, out_path)


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    for path in SOURCE_FONTS:
        if os.path.exists(path):
            build(path, argv[1])
            return
    raise SystemExit("no font with chess glyphs found: " + ", ".join(SOURCE_FONTS))


if __name__ == "__main__":
    main(sys.argv)
