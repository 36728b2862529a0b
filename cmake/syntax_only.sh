#!/bin/sh
# Compiler launcher of the source check: runs the compile it is given as a
# syntax-only pass (every name looked up, every template instantiated, no
# code generated) and leaves the empty object file the build tool expects.
# With `--batches <folder>` (the unity sources of the target the build
# compiles), a file that opens one of those batches is skipped: nothing comes
# before it there, so the build itself already compiles it on its own.
set -e
batches=
if [ "$1" = "--batches" ]; then
  batches=$2
  shift 2
fi
# A precompiled header the check's compiles read is built as it is.
for arg in "$@"; do
  [ "$arg" = "-emit-pch" ] && exec "$@"
done
out=
source=
previous=
for arg in "$@"; do
  [ "$previous" = "-o" ] && out=$arg
  [ "$previous" = "-c" ] && source=$arg
  previous=$arg
done
if [ -n "$batches" ] && [ -n "$source" ] && [ -d "$batches" ]; then
  for batch in "$batches"/unity_*_cxx.cxx; do
    [ -f "$batch" ] || continue
    if [ "$(grep -m 1 '^#include' "$batch")" = "#include \"$source\"" ]; then
      [ -z "$out" ] || : > "$out"
      exit 0
    fi
  done
fi
"$@" -fsyntax-only
[ -z "$out" ] || : > "$out"
