#!/usr/bin/env bash
# Times the puzzle archive unpacker against `zstd -d` on the same archive,
# each as a whole process (best of N runs, archive in the page cache), and
# prints ours / zstd. The CSV comes from tools/puzzle_csv_gen, the archive
# from `zstd -3`; both outputs are compared byte for byte.
#
#   bench/zstd_unpack_vs_zstd.sh [build-dir] [rows] [runs]
#
# build-dir defaults to ./build (targets zstd_unpack_bench and puzzle_csv_gen);
# rows to 6300000 (about 1.1 GB of CSV); runs to 5. The CSV and archive are
# kept in ${TMPDIR:-/tmp} for the next run.
set -euo pipefail

build_dir=${1:-build}
rows=${2:-6300000}
runs=${3:-5}
ours="$build_dir/bench/zstd_unpack_bench"
generator="$build_dir/tools/puzzle_csv_gen"
folder=${TMPDIR:-/tmp}
csv="$folder/corvane_unpack_${rows}.csv"
archive="$csv.zst"
out_ours="$folder/corvane_unpack_ours.csv"
out_zstd="$folder/corvane_unpack_zstd.csv"

[[ -x "$ours" ]] || { echo "missing $ours (build the zstd_unpack_bench target)" >&2; exit 1; }
[[ -x "$generator" ]] || { echo "missing $generator (build the puzzle_csv_gen target)" >&2; exit 1; }
command -v zstd >/dev/null || { echo "zstd is not installed" >&2; exit 1; }

if [[ ! -s "$csv" ]]; then
  echo "generating $csv ($rows rows)" >&2
  "$generator" --rows "$rows" --seed 1 --out "$csv.part" && mv "$csv.part" "$csv"
fi
if [[ ! -s "$archive" || "$csv" -nt "$archive" ]]; then
  echo "compressing $archive" >&2
  zstd -q -f -3 -T0 "$csv" -o "$archive"
fi
cat "$archive" >/dev/null  # timed from the page cache

now() { date +%s.%N; }
best_of() {
  local best="" start end t
  for ((i = 0; i < runs; i++)); do
    rm -f "$out_ours" "$out_zstd"
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

ours_t=$(best_of "$ours" --once "$archive" "$out_ours")
zstd_t=$(best_of zstd -q -d -f "$archive" -o "$out_zstd")
"$ours" --once "$archive" "$out_ours"
zstd -q -d -f "$archive" -o "$out_zstd"
cmp "$out_ours" "$out_zstd" && cmp "$out_ours" "$csv"
rm -f "$out_ours" "$out_zstd"

csv_mib=$(awk -v b="$(stat -c %s "$csv")" 'BEGIN { printf "%.0f", b / 1048576 }')
archive_mib=$(awk -v b="$(stat -c %s "$archive")" 'BEGIN { printf "%.0f", b / 1048576 }')
echo "archive: $archive ($archive_mib MiB, unpacks to $csv_mib MiB), best of $runs"
printf '%-24s %9s\n' "" seconds
printf '%-24s %9.3f\n' "ours (--once)" "$ours_t"
printf '%-24s %9.3f\n' "zstd -d" "$zstd_t"
printf 'ratio ours / zstd: %.2f (target at most 1.1)\n' "$(awk -v a="$ours_t" -v b="$zstd_t" 'BEGIN { print a / b }')"
