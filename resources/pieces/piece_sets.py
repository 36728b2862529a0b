#!/usr/bin/python3
"""Writes the thirteen piece sets: pieces/<set>/wP.svg ... bK.svg.

usage: piece_sets.py <output pieces dir> [<extracted pychess package root>]

Sets that Debian's pychess package ships (cburnett, alpha, merida) are copied
from it when its extracted tree is given; every other set, and those three
when the package is not at hand, is drawn from the chess glyphs of free fonts
installed from Debian, each set with its own font and colouring.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyph_svg  # noqa: E402

PIECE_FILES = [c + p for c in "wb" for p in "PNBRQK"]

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FREESERIF = "/usr/share/fonts/truetype/freefont/FreeSerif.ttf"
NOTO_SYMBOLS2 = "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf"


class Style:
    """How one font-drawn set looks. Colours are SVG colours; a pair of colours
    makes a vertical gradient (top, bottom)."""

    def __init__(self, font, white_fill, white_ink, black_fill, black_detail,
                 stroke=0.0, shadow=False, height=36.0, fallbacks=()):
        self.font = font
        self.fallbacks = fallbacks
        self.white_fill = white_fill
        self.white_ink = white_ink
        self.black_fill = black_fill
        self.black_detail = black_detail
        self.stroke = stroke
        self.shadow = shadow
        self.height = height


# Fallback fonts keep every set drawable when a font package is missing.
_ANY = (DEJAVU, FREESERIF, NOTO_SYMBOLS2)

FONT_STYLES = {
    # Stand-ins for the three copied sets, used only without the package.
    "cburnett": Style(FREESERIF, "#ffffff", "#000000", "#000000", "#ffffff",
                      stroke=0.6, fallbacks=_ANY),
    "alpha": Style(DEJAVU, "#ffffff", "#000000", "#000000", "#ffffff", fallbacks=_ANY),
    "merida": Style(NOTO_SYMBOLS2, "#fbfbfb", "#111111", "#111111", "#e8e8e8",
                    stroke=0.4, fallbacks=_ANY),
    # Sets drawn from fonts in every build.
    "california": Style(FREESERIF, "#fdf6e3", "#5b3a1e", "#4a2c17", "#f3e3c3",
                        stroke=0.5, fallbacks=_ANY),
    "cardinal": Style(NOTO_SYMBOLS2, "#ffffff", "#2b1a1d", ("#6d1424", "#2e0710"),
                      "#f6d9de", stroke=0.5, fallbacks=_ANY),
    "governor": Style(DEJAVU_BOLD, ("#ffffff", "#dde6ef"), "#1d2b3a",
                      ("#3a4d61", "#141e29"), "#c9d6e3", stroke=0.4, fallbacks=_ANY),
    "dubrovny": Style(DEJAVU, ("#fff8e7", "#e4c99a"), "#3d2a14",
                      ("#7a4b2a", "#2e1a0c"), "#ecd5a8", stroke=0.6, fallbacks=_ANY),
    "gioco": Style(NOTO_SYMBOLS2, "#ffffff", "#000000", "#1a1a1a", "#ffffff",
                   stroke=1.3, shadow=True, fallbacks=_ANY),
    "icpieces": Style(DEJAVU_MONO, ("#ffffff", "#c8c8c8"), "#202020",
                      ("#6a6a6a", "#050505"), "#dadada", stroke=0.5, shadow=True,
                      fallbacks=_ANY),
    "maestro": Style(FREESERIF, ("#ffffff", "#d9d9d9"), "#151515",
                     ("#4a4a4a", "#000000"), "#d0d0d0", stroke=0.8, shadow=True,
                     height=37.5, fallbacks=_ANY),
    "staunty": Style(DEJAVU_BOLD, ("#fffdf5", "#eadfc4"), "#2a2118",
                     ("#3b3129", "#0d0a07"), "#eadfc4", stroke=0.3, shadow=True,
                     fallbacks=_ANY),
    "tatiana": Style(FREESERIF, "#fbfbf2", "#2f4f2f", ("#456b45", "#1f361f"),
                     "#e8f0e0", stroke=0.4, height=35.0, fallbacks=_ANY),
    # The same glyphs the Chess Alpha diagram font is built from, printed plainly.
    "Paper - chess alpha": Style(DEJAVU, "#ffffff", "#000000", "#000000", "#ffffff",
                                 fallbacks=_ANY),
}

# Folder in the pychess package for the sets copied from it.
PYCHESS_SETS = {"cburnett": "cburnett", "alpha": "alpha", "merida": "merida"}

SIZE = 45.0
BASELINE = 40.5


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ---------------------------------------------------------------- copied sets

_ROOT_TAG = re.compile(rb"<svg\b[^>]*>", re.S)


def _normalised_svg(data):
    """Gives the root element numeric width/height when the file says 100% or
    nothing, so every renderer picks the same intrinsic size."""
    match = _ROOT_TAG.search(data)
    if not match:
        return None
    tag = match.group(0)
    view_box = re.search(rb'viewBox="\s*([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)\s*"', tag)
    width = re.search(rb'\swidth="([^"]*)"', tag)
    needs_size = width is None or width.group(1).endswith(b"%")
    if view_box and needs_size:
        w, h = view_box.group(3), view_box.group(4)
        new_tag = re.sub(rb'\s(width|height)="[^"]*"', b"", tag)
        new_tag = new_tag[:4] + b' width="' + w + b'" height="' + h + b'"' + new_tag[4:]
        data = data[:match.start()] + new_tag + data[match.end():]
    return data


def _is_svg(data):
    try:
        root = ET.fromstring(data)
    except ET.ParseError:
        return False
    return root.tag in ("svg", "{http://www.w3.org/2000/svg}svg")


def copy_pychess_set(source_dir, out_dir):
    """Copies one set from the package; None when any piece is missing or bad,
    so the caller draws the whole set instead of mixing two designs."""
    files = {}
    for name in PIECE_FILES:
        path = os.path.join(source_dir, name.lower() + ".svg")
        try:
            with open(path, "rb") as f:
                data = _normalised_svg(f.read())
        except OSError:
            return None
        if data is None or not _is_svg(data):
            return None
        files[name] = data
    os.makedirs(out_dir, exist_ok=True)
    for name, data in files.items():
        write_atomically(os.path.join(out_dir, name + ".svg"), data)
    return True


# ---------------------------------------------------------------- font sets

class GlyphSource:
    """The twelve chess glyphs of one font with a common scale, so a pawn stays
    smaller than the king as the type designer drew it."""

    def __init__(self, font_path, height):
        self.font = glyph_svg.open_font(font_path)
        self.layers = {}
        boxes = []
        for letter, (white_cp, black_cp) in glyph_svg.CHESS_CODEPOINTS.items():
            white = glyph_svg.layer_of(self.font[white_cp])
            black = glyph_svg.layer_of(self.font[black_cp])
            self.layers[letter] = (white, black)
            boxes += [white.boundingBox(), black.boundingBox()]
        _, y0, _, y1 = glyph_svg.bbox_union(boxes)
        self.scale = height / (y1 - y0)
        self.bottom = y0

    def transform_for(self, layer):
        x0, _, x1, _ = layer.boundingBox()
        centre = (x0 + x1) / 2
        scale, bottom = self.scale, self.bottom

        def tx(x, y):
            return (SIZE / 2 + (x - centre) * scale, BASELINE - (y - bottom) * scale)
        return tx


def _paint(colour, grad_id, defs):
    if isinstance(colour, tuple):
        top, bottom = colour
        defs.append(
            f'<linearGradient id="{grad_id}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')
        return f"url(#{grad_id})"
    return colour


def draw_piece(source, style, colour, letter):
    white_layer, black_layer = source.layers[letter]
    # Both glyphs share the outline glyph's placement so white and black match.
    tx = source.transform_for(white_layer)
    silhouette = glyph_svg.layer_to_path(glyph_svg.outer_contours(white_layer), tx)
    defs = []
    body = []
    if style.shadow:
        body.append(f'<path d="{silhouette}" fill="#000000" fill-opacity="0.22" '
                    f'transform="translate(0.9 0.9)"/>')
    if colour == "w":
        fill = _paint(style.white_fill, "fill", defs)
        ink = style.white_ink
        detail_path = glyph_svg.layer_to_path(white_layer, tx)
        body.append(_silhouette(silhouette, fill, ink, style.stroke))
        body.append(f'<path d="{detail_path}" fill="{ink}"/>')
    else:
        fill = _paint(style.black_fill, "fill", defs)
        edge = style.black_fill[1] if isinstance(style.black_fill, tuple) else style.black_fill
        black_tx = source.transform_for(black_layer)
        solid_path = glyph_svg.layer_to_path(black_layer, black_tx)
        solid_outline = glyph_svg.layer_to_path(glyph_svg.outer_contours(black_layer), black_tx)
        # The solid glyph leaves its detail lines open; the light underlay shows
        # through them.
        body.append(_silhouette(solid_outline, style.black_detail, edge, style.stroke))
        body.append(f'<path d="{solid_path}" fill="{fill}"/>')
    defs_text = f"<defs>{''.join(defs)}</defs>" if defs else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="45" height="45" '
            f'viewBox="0 0 45 45">{defs_text}{"".join(body)}</svg>\n').encode()


def _silhouette(path, fill, edge, stroke):
    if stroke > 0:
        return (f'<path d="{path}" fill="{fill}" stroke="{edge}" stroke-width="{stroke}" '
                f'stroke-linejoin="round"/>')
    return f'<path d="{path}" fill="{fill}"/>'


_sources = {}


def glyph_source(style):
    for font in (style.font,) + tuple(style.fallbacks):
        if not os.path.exists(font):
            continue
        key = (font, style.height)
        if key not in _sources:
            _sources[key] = GlyphSource(font, style.height)
        return _sources[key]
    raise SystemExit(f"no chess font found for the piece sets (tried {style.font})")


def draw_set(name, out_dir):
    style = FONT_STYLES[name]
    source = glyph_source(style)
    os.makedirs(out_dir, exist_ok=True)
    for piece in PIECE_FILES:
        data = draw_piece(source, style, piece[0], piece[1])
        write_atomically(os.path.join(out_dir, piece + ".svg"), data)


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    out = argv[1]
    pychess_root = argv[2] if len(argv) > 2 and argv[2] else None
    pieces_root = os.path.join(pychess_root, "usr/share/pychess/pieces") if pychess_root else None
    for name in FONT_STYLES:
        out_dir = os.path.join(out, name)
        copied = False
        if pieces_root and name in PYCHESS_SETS:
            copied = copy_pychess_set(os.path.join(pieces_root, PYCHESS_SETS[name]), out_dir)
        if not copied:
            draw_set(name, out_dir)
        print(f"{name}: {'pychess' if copied else 'drawn from font'}")


if __name__ == "__main__":
    main(sys.argv)
