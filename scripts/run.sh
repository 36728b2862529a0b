#!/usr/bin/env bash
# Sets everything up, then starts Corvane inside its assembled run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build/run
exec ./corvane "$@"
