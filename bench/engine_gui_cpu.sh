#!/bin/sh
# The GUI thread's CPU share while Stockfish streams into a window under Xvfb.
#   bench/engine_gui_cpu.sh [build folder] [seconds]
set -eu
build=${1:-build}
seconds=${2:-30}
cd "$build/run"
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "../bench/engine_gui_cpu" --seconds "$seconds"
