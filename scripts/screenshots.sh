#!/usr/bin/env bash
# Renders the top-level screens offscreen into docs/screenshots/ (PNG).
# The build folder defaults to build/; pass another one as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BUILD_UI=ON
fi
cmake --build "$build" --target corvane_screenshots
QT_QPA_PLATFORM=offscreen "$build/tools/corvane_screenshots" docs/screenshots
