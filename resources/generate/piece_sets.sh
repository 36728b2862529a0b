#!/usr/bin/env bash
# piece_sets.sh <resources dir> <run dir>: writes pieces/<set>/*.svg and
# pieces/CREDITS. Three sets come from Debian's pychess package, fetched once
# into the build's cache folder; without it every set is drawn from fonts.
set -euo pipefail
src=$1
run=$2
out="$run/pieces"
stamp="$out/.generated"
inputs=("$0" "$src/pieces/piece_sets.py" "$src/pieces/glyph_svg.py" "$src/pieces/CREDITS")
sets=(cburnett alpha merida california cardinal governor dubrovny gioco icpieces
      maestro staunty tatiana "Paper - chess alpha")

up_to_date() {
  [ -e "$stamp" ] || return 1
  for input in "${inputs[@]}"; do [ "$input" -nt "$stamp" ] && return 1; done
  for set in "${sets[@]}"; do
    for piece in wP wN wB wR wQ wK bP bN bB bR bQ bK; do
      [ -s "$out/$set/$piece.svg" ] || return 1
    done
  done
  return 0
}
up_to_date && exit 0

# The package is fetched with apt's own client and only its piece art is
# unpacked; any failure leaves the font-drawn sets in place.
cache="$(dirname "$run")/cache"
art="$cache/pychess"
if [ ! -d "$art/usr/share/pychess/pieces" ]; then
  mkdir -p "$cache"
  deb=$(ls "$cache"/pychess_*.deb /var/cache/apt/archives/pychess_*.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    echo "piece sets: fetching Debian's pychess package for its piece art"
    (cd "$cache" && timeout 300 apt-get download pychess) >"$cache/pychess-download.log" 2>&1 || true
    deb=$(ls "$cache"/pychess_*.deb 2>/dev/null | head -n 1 || true)
  fi
  if [ -n "$deb" ]; then
    rm -rf "$art.tmp"
    mkdir -p "$art.tmp"
    if dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$art.tmp" --wildcards \
         './usr/share/pychess/pieces/*' './usr/share/doc/pychess/copyright' 2>/dev/null; then
      rm -rf "$art"
      mv "$art.tmp" "$art"
    else
      rm -rf "$art.tmp"
    fi
  fi
  [ -d "$art/usr/share/pychess/pieces" ] ||
    echo "piece sets: pychess package not available, drawing every set from fonts"
fi
pychess_root=""
[ -d "$art/usr/share/pychess/pieces" ] && pychess_root=$art

mkdir -p "$out"
log="$cache/piece_sets.log"
if ! /usr/bin/python3 "$src/pieces/piece_sets.py" "$out" "$pychess_root" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
cp "$src/pieces/CREDITS" "$out/CREDITS"
touch "$stamp"
