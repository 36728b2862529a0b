#!/usr/bin/env bash
# sounds.sh <resources dir> <run dir>: synthesises the seven board sounds into
# the run folder itself, where the program opens them by bare file name.
set -euo pipefail
src=$1
run=$2
inputs=("$0" "$src/sounds/make_sounds.sh")
files=(1piece.ogg 2pieces.ogg checkmate.mp3 illegal.mp3 promote.mp3 check.mp3 capture.mp3)

fresh=1
for file in "${files[@]}"; do
  [ -s "$run/$file" ] || { fresh=0; break; }
  for input in "${inputs[@]}"; do [ "$input" -nt "$run/$file" ] && fresh=0; done
done
[ $fresh -eq 1 ] && exit 0

"$src/sounds/make_sounds.sh" "$run"
