#!/usr/bin/env bash
# Compiler launcher of a compile that must fail: runs the compile it is given
# as a syntax-only pass, and succeeds (leaving the empty object file the build
# tool expects) only when the compiler rejects it for the reason given: a
# line of its output matches one of the extended regular expressions in
# <reasons file>. A compile that passes, or fails for another reason, fails.
# Usage: expect_error.sh <reasons file> <compiler> <arguments...>
set -uo pipefail
reasons=$1
shift
out=
previous=
for arg in "$@"; do
  [ "$previous" = "-o" ] && out=$arg
  previous=$arg
done
if output=$("$@" -fsyntax-only 2>&1); then
  echo "expect_error.sh: ${!#} compiled, but must not ($reasons)" >&2
  exit 1
fi
if ! grep -qE -f "$reasons" <<< "$output"; then
  echo "$output" >&2
  echo "expect_error.sh: ${!#} failed to compile, but not for the reason in $reasons" >&2
  exit 1
fi
[ -z "$out" ] || : > "$out"
