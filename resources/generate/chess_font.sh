#!/usr/bin/env bash
# chess_font.sh <resources dir> <run dir>: builds font/Alpha.ttf, the Chess
# Alpha diagram font, unless it is newer than the scripts that make it (the
# UI embeds this file, so it is only rewritten when it really changes).
set -euo pipefail
src=$1
run=$2
out="$run/font/Alpha.ttf"
inputs=("$0" "$src/font/make_chess_alpha.py" "$src/pieces/glyph_svg.py")

if [ -s "$out" ]; then
  fresh=1
  for input in "${inputs[@]}"; do [ "$input" -nt "$out" ] && fresh=0; done
  [ $fresh -eq 1 ] && exit 0
fi

mkdir -p "$run/font"
# FontForge reports harmless glyph-name remarks on stderr; show them only on failure.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! /usr/bin/python3 "$src/font/make_chess_alpha.py" "$out" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
