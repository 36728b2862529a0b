#!/usr/bin/env bash
# Times reading the explorer cache (megadatabase.json) against python's
# json.load on the same generated file, each as a whole process (best of N
# runs, file in the page cache), and prints ours / python. Both must count
# the same number of positions.
#
#   bench/explorer_cache_vs_python.sh [build-dir] [megabytes] [runs]
#
# build-dir defaults to ./build (target explorer_cache_bench); megabytes to 10;
# runs to 5. The file is kept in ${TMPDIR:-/tmp} for the next run.
set -euo pipefail

build_dir=${1:-build}
megabytes=${2:-10}
runs=${3:-5}
ours="$build_dir/bench/explorer_cache_bench"
file="${TMPDIR:-/tmp}/corvane_megadatabase_${megabytes}mb.json"

[[ -x "$ours" ]] || { echo "missing $ours (build the explorer_cache_bench target)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }
[[ -s "$file" ]] || "$ours" --write "$file" "$megabytes"
cat "$file" >/dev/null  # timed from the page cache

now() { date +%s.%N; }
best_of() {
  local best="" start end t
  for ((i = 0; i < runs; i++)); do
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

python_read=(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$file")
[[ "$("$ours" --once "$file")" == "$("${python_read[@]}")" ]] || { echo "position counts differ" >&2; exit 1; }
ours_t=$(best_of "$ours" --once "$file")
python_t=$(best_of "${python_read[@]}")

mib=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
echo "cache: $file ($mib MiB), best of $runs"
printf '%-24s %9s\n' "" seconds
printf '%-24s %9.3f\n' "ours (--once)" "$ours_t"
printf '%-24s %9.3f\n' "python3 json.load" "$python_t"
printf 'ratio ours / python: %.2f\n' "$(awk -v a="$ours_t" -v b="$python_t" 'BEGIN { print a / b }')"
