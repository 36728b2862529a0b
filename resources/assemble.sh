#!/usr/bin/env bash
# assemble.sh <resources dir> <run dir>: fills the run folder Corvane starts in.
set -euo pipefail
src=$1
run=$2
mkdir -p "$run" "$run/bin" "$run/puzzles" "$run/user_data"

if [ -d "$src/translations" ]; then
  mkdir -p "$run/translations"
  cp -ru "$src/translations/." "$run/translations/"
fi

# Generated resources: each generator writes into the run folder and skips
# work it already did.
for generator in "$src"/generate/*.sh; do
  [ -e "$generator" ] || continue
  "$generator" "$src" "$run"
done
