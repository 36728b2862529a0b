#!/bin/sh
# Start-up to the first paint of the main window, each run a new process with
# a fresh HOME, under one Xvfb server (its own start-up is not counted); prints
# every run and the median.
#   bench/startup_paint.sh [build folder] [runs]
# runs defaults to 7. QT_QPA_PLATFORM=offscreen runs it without Xvfb.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
program="$build/run/startup_paint"
[ -x "$program" ] || { echo "missing $program (build the startup_paint target)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/runs.sh" <<SCRIPT
set -eu
for i in \$(seq 1 $runs); do
  home=\$(mktemp -d "$work/home.XXXXXX")
  HOME=\$home "$program" --since-ns "\$(date +%s%N)" | tee -a "$work/times"
done
SCRIPT
if [ "${QT_QPA_PLATFORM:-xcb}" = offscreen ]; then
  QT_QPA_PLATFORM=offscreen sh "$work/runs.sh"
else
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" sh "$work/runs.sh"
fi
sort -n -k3 "$work/times" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print "median of " n ": " $3 " ms" }'
