#!/usr/bin/env bash
# Compiler launcher of the header and source checks: runs the compile it is
# given as a syntax-only pass (every name looked up, every template
# instantiated, no code generated) and leaves the empty object file the build
# tool expects.
#
# A compile that reads a precompiled header (clang's `-include-pch`, with the
# header's text given by `-include`) is the file compiled with that header's
# includes put before it. That is the file compiled on its own only when the
# compiler says so for this file: it preprocesses the file as it is and with
# the header first, and the two token streams (blank lines aside) must be the
# same; then the precompiled compile sees what the file alone sees. Otherwise
# the file is compiled without the precompiled header.
set -euo pipefail

for arg in "$@"; do
  # A precompiled header the check's compiles read is built as it is.
  [ "$arg" = "-emit-pch" ] && exec "$@"
done

args=("$@")
out=
pch=
prefix=
plain=()       # the compile without the precompiled header
preprocess=()  # the same without its outputs
i=0
while [ "$i" -lt "${#args[@]}" ]; do
  arg=${args[i]}
  if [ "$arg" = "-Xclang" ] && [ "${args[i + 1]:-}" = "-include-pch" ]; then
    pch=${args[i + 3]}
    i=$((i + 4))
    continue
  fi
  if [ -n "$pch" ] && [ -z "$prefix" ] && [ "$arg" = "-Xclang" ] && [ "${args[i + 1]:-}" = "-include" ]; then
    prefix=${args[i + 3]}
    i=$((i + 4))
    continue
  fi
  plain+=("$arg")
  case "$arg" in
    -o) out=${args[i + 1]}; plain+=("$out"); i=$((i + 2)); continue ;;
    -MT | -MF) plain+=("${args[i + 1]}"); i=$((i + 2)); continue ;;
    -MD) ;;
    *) preprocess+=("$arg") ;;
  esac
  i=$((i + 1))
done

compile=("$@")
if [ -n "$pch" ]; then
  if [ -z "$prefix" ]; then
    echo "syntax_only.sh: -include-pch without the header's -include" >&2
    exit 1
  fi
  tokens=$(mktemp -d)
  trap 'rm -rf "$tokens"' EXIT
  # Warnings off (-w): with -Werror a warning would stop the preprocessor, and
  # they change no token. A preprocessing that fails counts as different: the
  # compile without the precompiled header then gives the error.
  # -Xclang -include: the driver's own -include would read the precompiled
  # header beside the file instead of its text.
  same=no
  if "${preprocess[@]}" -E -P -w > "$tokens/alone.i" 2> /dev/null &&
    "${preprocess[@]}" -E -P -w -Xclang -include -Xclang "$prefix" > "$tokens/prefixed.i" 2> /dev/null; then
    grep -v '^[[:space:]]*$' "$tokens/alone.i" > "$tokens/alone" || true
    grep -v '^[[:space:]]*$' "$tokens/prefixed.i" > "$tokens/prefixed" || true
    cmp -s "$tokens/alone" "$tokens/prefixed" && same=yes
  fi
  if [ "$same" = no ]; then
    echo "syntax_only.sh: ${args[-1]}: compiled without the precompiled header, which would change its tokens" >&2
    compile=("${plain[@]}")
  fi
fi
"${compile[@]}" -fsyntax-only
[ -z "$out" ] || : > "$out"
