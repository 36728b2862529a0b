#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite (unit, integration, ui).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
tests_started=$SECONDS
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
echo "Tests took $((SECONDS - tests_started)) s"
