#!/bin/sh
# The GUI thread's CPU share under Xvfb: first a window left alone, then a
# window into which Stockfish streams its analysis.
#   bench/engine_gui_cpu.sh [build folder] [seconds]
set -eu
build=${1:-build}
seconds=${2:-30}
cd "$build/run"
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
for mode in --idle --engine-streams; do
  if [ "$mode" = --idle ]; then set -- --idle; else set --; fi
  echo "== ${mode#--}"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "../bench/engine_gui_cpu" "$@" --seconds "$seconds"
done
