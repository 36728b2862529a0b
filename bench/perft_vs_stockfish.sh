#!/usr/bin/env bash
# Times our perft and Stockfish's "go perft" on the same positions and depths, each as a whole
# process (best of N runs), checks that the node counts agree and prints ours / Stockfish.
#
#   bench/perft_vs_stockfish.sh [build-dir] [runs]
#
# build-dir defaults to ./build; the perft_bench program must be built there.
set -euo pipefail

build_dir=${1:-build}
runs=${2:-3}
ours="$build_dir/bench/perft_bench"
stockfish=/usr/games/stockfish

[[ -x "$ours" ]] || { echo "missing $ours (build the perft_bench target)" >&2; exit 1; }
[[ -x "$stockfish" ]] || { echo "missing $stockfish (apt-get install stockfish)" >&2; exit 1; }

cases=(
  "start|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1|6"
  "kiwipete|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|5"
  "endgame|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|7"
  "promotions|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1|5"
)

now() { date +%s.%N; }

# Runs a command `runs` times; prints "<best seconds> <last output>".
best_of() {
  local best="" out start end t
  for ((i = 0; i < runs; i++)); do
    start=$(now)
    out=$("$@")
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best $(echo "$out" | grep -o 'Nodes searched: [0-9]*' | awk '{print $3}')"
}

run_ours() { "$ours" --fen "$1" --depth "$2"; }
run_stockfish() { printf 'uci\nsetoption name Threads value 1\nposition fen %s\ngo perft %s\nquit\n' "$1" "$2" | "$stockfish"; }

printf '%-11s %5s %12s %9s %11s %7s\n' position depth nodes ours_s stockfish_s ratio
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r name fen depth <<<"$c"
  read -r ours_t ours_n < <(best_of run_ours "$fen" "$depth")
  read -r sf_t sf_n < <(best_of run_stockfish "$fen" "$depth")
  if [[ "$ours_n" != "$sf_n" ]]; then
    echo "$name: node counts differ (ours $ours_n, stockfish $sf_n)" >&2
    status=1
  fi
  printf '%-11s %5s %12s %9.3f %11.3f %7.2f\n' "$name" "$depth" "$ours_n" "$ours_t" "$sf_t" "$(awk -v a="$ours_t" -v b="$sf_t" 'BEGIN { print a / b }')"
done
exit $status
