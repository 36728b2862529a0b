#!/bin/sh
# Compiler launcher of the source check: runs the compile it is given as a
# syntax-only pass (every name looked up, every template instantiated, no
# code generated) and leaves the empty object file the build tool expects.
set -e
out=
previous=
for arg in "$@"; do
  [ "$previous" = "-o" ] && out=$arg
  previous=$arg
done
"$@" -fsyntax-only
[ -z "$out" ] || : > "$out"
