#!/usr/bin/env bash
# Times the puzzle search over a synthetic Lichess puzzle CSV file against
# `LC_ALL=C grep -c <absent needle>` on the same file, each as a whole process
# (best of N runs, file in the page cache), and prints ours / grep. Our scan
# uses a filter that keeps nothing (a rating range above every puzzle), so it
# reads the whole file, as grep does. It also checks that the parallel scan
# returns exactly what the plain sequential reader returns, in the same order,
# and shows the scan's peak memory on the file and on one a tenth of its size.
#
#   bench/puzzle_scan_vs_grep.sh [build-dir] [rows] [runs]
#
# build-dir defaults to ./build (targets puzzle_scan_bench and puzzle_csv_gen);
# rows to 5400000 (the size of the Lichess database); runs to 5. The files are
# kept in ${TMPDIR:-/tmp} for the next run. VERIFY=0 skips the check against
# the sequential reader (about half a minute).
set -euo pipefail

build_dir=${1:-build}
rows=${2:-5400000}
runs=${3:-5}
ours="$build_dir/bench/puzzle_scan_bench"
generator="$build_dir/tools/puzzle_csv_gen"
folder=${TMPDIR:-/tmp}
big="$folder/corvane_puzzles_${rows}.csv"
small_rows=$((rows / 10))
small="$folder/corvane_puzzles_${small_rows}.csv"
needle="corvane-absent-needle"

[[ -x "$ours" ]] || { echo "missing $ours (build the puzzle_scan_bench target)" >&2; exit 1; }
[[ -x "$generator" ]] || { echo "missing $generator (build the puzzle_csv_gen target)" >&2; exit 1; }

for spec in "$rows:$big" "$small_rows:$small"; do
  n=${spec%%:*} file=${spec#*:}
  if [[ ! -s "$file" ]]; then
    echo "generating $file ($n rows)" >&2
    "$generator" --rows "$n" --seed 1 --out "$file.part" && mv "$file.part" "$file"
  fi
done
cat "$big" "$small" >/dev/null  # both timed from the page cache

now() { date +%s.%N; }

# Runs a command `runs` times; prints "<best seconds> <output of the best run>".
best_of() {
  local best="" best_out="" out start end t
  for ((i = 0; i < runs; i++)); do
    start=$(now)
    out=$("$@" || true)
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t best_out=$out; fi
  done
  echo "$best $best_out"
}

status=0
if [[ "${VERIFY:-1}" != 0 ]]; then
  echo "parallel scan against the sequential reader on $big:"
  "$ours" --csv "$big" --verify || status=1
fi

read -r ours_t _ _ _ ours_rows _ ours_matched _ ours_kib < <(best_of "$ours" --csv "$big" --once nothing)
read -r grep_t grep_count < <(best_of env LC_ALL=C grep -c "$needle" "$big")
read -r _ _ _ _ small_rows_read _ _ _ small_kib < <(best_of "$ours" --csv "$small" --once nothing)

size_mib=$(awk -v b="$(stat -c %s "$big")" 'BEGIN { printf "%.0f", b / 1048576 }')
echo
echo "file: $big ($ours_rows rows, $size_mib MiB), $(nproc) cores, best of $runs"
printf '%-28s %9s\n' "" seconds
printf '%-28s %9.3f   (%s rows, %s kept)\n' "ours, filter keeps nothing" "$ours_t" "$ours_rows" "$ours_matched"
printf '%-28s %9.3f   (%s lines)\n' "grep -c absent needle" "$grep_t" "$grep_count"
printf 'ratio ours / grep: %.2f (target at most 2)\n' "$(awk -v a="$ours_t" -v b="$grep_t" 'BEGIN { print a / b }')"
printf 'peak memory: %s KiB on %s rows, %s KiB on %s rows\n' "$ours_kib" "$ours_rows" "$small_kib" "$small_rows_read"
exit $status
