#!/bin/sh
# Start-up to the window's first paint, and the close to the end of the
# process, with a large explorer cache (megadatabase.json) in the data folder.
# Each run is a new process with a fresh HOME holding a copy of the cache,
# under one Xvfb server (its own start-up is not counted). Two closes are
# timed: one after the cache is read and held (CLOSE_LATE_MS, default 12000),
# one while it is still being read (CLOSE_EARLY_MS, default 300). Prints every
# run and the medians.
#   bench/explorer_cache_start_close.sh [build folder] [megabytes] [runs]
# megabytes defaults to 50, runs to 5. QT_QPA_PLATFORM=offscreen runs it
# without Xvfb. Pin it with taskset to compare figures.
set -eu
build=$(cd "${1:-build}" && pwd)
megabytes=${2:-50}
runs=${3:-5}
late=${CLOSE_LATE_MS:-12000}
early=${CLOSE_EARLY_MS:-300}
program="$build/run/explorer_cache_start_close"
[ -x "$program" ] || { echo "missing $program (build the explorer_cache_start_close target)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --write "$work/megadatabase.json" "$megabytes"
ls -l "$work/megadatabase.json" | awk '{ printf "cache file: %.1f MiB\n", $5 / 1048576 }'
cat > "$work/runs.sh" <<SCRIPT
set -eu
for close in $late $early; do
  for i in \$(seq 1 $runs); do
    home=\$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "\$home/.local/share/Corvane"
    cp "$work/megadatabase.json" "\$home/.local/share/Corvane/"
    HOME=\$home "$program" --since-ns "\$(date +%s%N)" --close-at-ms \$close > "$work/out"
    ended=\$(date +%s%N)
    window=\$(awk '/^window/ { print \$2 }' "$work/out")
    asked=\$(awk '/^close asked/ { print \$3 }' "$work/out")
    closed=\$(( (ended - asked) / 1000000 ))
    echo "close at \$close ms: window \$window ms, close to exit \$closed ms" | tee -a "$work/times"
    echo "\$close \$window \$closed" >> "$work/figures"
    rm -rf "\$home"
  done
done
SCRIPT
if [ "${QT_QPA_PLATFORM:-xcb}" = offscreen ]; then
  QT_QPA_PLATFORM=offscreen sh "$work/runs.sh"
else
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" sh "$work/runs.sh"
fi
for close in $late $early; do
  awk -v c="$close" '$1 == c { print $2 }' "$work/figures" | sort -n |
    awk -v c="$close" '{ v[NR] = $1 } END { print "close at " c " ms: median window " v[int((NR + 1) / 2)] " ms" }'
  awk -v c="$close" '$1 == c { print $3 }' "$work/figures" | sort -n |
    awk -v c="$close" '{ v[NR] = $1 } END { print "close at " c " ms: median close to exit " v[int((NR + 1) / 2)] " ms" }'
done
