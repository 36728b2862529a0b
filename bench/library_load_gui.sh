#!/bin/sh
# The longest time the GUI thread is held while "Open PGN" loads a large file
# (the first 3,000 games kept), and the load's time as the window sees it.
#   bench/library_load_gui.sh [build folder] [games] [runs]
# games defaults to 285000 (about 450 MB, made by pgn_library_load_bench
# --write-sample into ${TMPDIR:-/tmp} and kept for the next run); runs to 3.
# QT_QPA_PLATFORM=xcb runs it under Xvfb instead of offscreen.
set -eu
build=$(cd "${1:-build}" && pwd)
games=${2:-285000}
runs=${3:-3}
file="${TMPDIR:-/tmp}/corvane_library_${games}.pgn"
if [ ! -s "$file" ]; then
  echo "generating $file ($games games)" >&2
  "$build/bench/pgn_library_load_bench" --write-sample "$file.part" "$games" && mv "$file.part" "$file"
fi
cat "$file" >/dev/null  # from the page cache, as a second opening would be
echo "file: $file ($(stat -c %s "$file") bytes)"
cd "$build/run"
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
if [ "${QT_QPA_PLATFORM:-offscreen}" = xcb ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/library_load_gui" --pgn "$file" --runs "$runs"
else
  QT_QPA_PLATFORM=offscreen "$build/bench/library_load_gui" --pgn "$file" --runs "$runs"
fi
