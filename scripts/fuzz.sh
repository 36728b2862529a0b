#!/usr/bin/env bash
# Fuzzes every target (or the ones named) for a fixed time each, several at
# once, and prints per target the executions, the coverage reached and the
# findings. The targets come from a build with -DCORVANE_FUZZ=ON (clang), such
# as the one scripts/sanitize.sh makes.
#
# Usage: scripts/fuzz.sh [-t seconds per target, default 600] [-j targets at
#        once, default 1] [-b build folder, default build-sanitize] [target...]
#
# New inputs go to <build>/fuzz/<target>/corpus, never into the seed corpus
# in tests/fuzz/corpus; a finding (crash-*, leak-*, timeout-*, oom-*) is kept
# in <build>/fuzz/<target>/ and ends that target's run. Copy a finding that
# matters into the seed corpus and the reader's normal tests once fixed.
#
# The targets pgn_generated and pgn_mutated (run with the others when the
# build has the integration tests) are no libFuzzer programs: they compare
# PGN files with pgn-extract, each round of files from a fresh seed, until
# their time is up. pgn_generated draws files from the grammar
# (PgnReaderVsPgnExtract.GeneratedFiles*), CORVANE_PGN_SEED=<seed> on the
# test repeats a round; pgn_mutated inserts tokens of the whole PGN alphabet
# into real games (PgnMutationVsPgnExtract.EveryGame*), and
# CORVANE_PGN_MUTATION_SEED=<seed> repeats a round, whose failing file the
# log names. Their executions are the files compared; a failing seed is a
# finding, kept in <build>/fuzz/<target>/failed-seeds with the variable that
# repeats it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=600
parallel=1
build=build-sanitize
while getopts "t:j:b:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    b) build=$OPTARG ;;
    *) sed -n '2,25p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -v '^$' "$build/fuzz_targets.txt")
  if [ -x "$build/tests/corvane_integration_tests" ]; then targets+=(pgn_generated pgn_mutated); fi
fi
# Files per round of each comparison with pgn-extract.
generated_files=200
mutated_files=300

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# A comparison with pgn-extract in rounds of fresh seeds: run_pgn_rounds
# <target> <test> <seed variable> <files variable> <files per round>.
run_pgn_rounds() {
  local name=$1 test=$2 seed_variable=$3 files_variable=$4 files=$5
  local work="$build/fuzz/$name" end=$((SECONDS + seconds)) seed
  mkdir -p "$work"
  : > "$work/log"
  rm -f "$work/failed-seeds"
  while [ "$SECONDS" -lt "$end" ]; do
    seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    echo "seed $seed" >> "$work/log"
    if ! env "$seed_variable=$seed" "$files_variable=$files" "$build/tests/corvane_integration_tests" \
      --gtest_filter="$test" >> "$work/log" 2>&1; then
      echo "$seed_variable=$seed $files_variable=$files" >> "$work/failed-seeds"
    fi
  done
  # A round stops at its first failing file: count the files each compared.
  echo "stat::number_of_executed_units: $(grep -o '^compared [0-9]*' "$work/log" | awk '{n += $2} END {print n + 0}')" \
    >> "$work/log"
}

run_one() {
  local name=$1 work="$build/fuzz/$1"
  if [ "$name" = pgn_generated ]; then
    run_pgn_rounds pgn_generated 'PgnReaderVsPgnExtract.GeneratedFilesReadAsTheyWereWritten' \
      CORVANE_PGN_SEED CORVANE_PGN_FILES "$generated_files"
    return
  fi
  if [ "$name" = pgn_mutated ]; then
    run_pgn_rounds pgn_mutated 'PgnMutationVsPgnExtract.EveryGamePgnExtractReadsWeReadToo' \
      CORVANE_PGN_MUTATION_SEED CORVANE_PGN_MUTATION_FILES "$mutated_files"
    return
  fi
  mkdir -p "$work/corpus"
  # -timeout: one input taking 30 s is a finding (the time check of the
  # readers that were once quadratic reads a few hundred kilobytes several
  # times over, seconds on a busy machine); -rss_limit_mb: so is 2 GB.
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "tests/fuzz/corpus/$name" \
    > "$work/log" 2>&1 || true
}

summary() {
  local name=$1 work="$build/fuzz/$1"
  local runs cov findings
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -n 1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -n 1 | grep -o '[0-9]*' || true)
  findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  [ -f "$work/failed-seeds" ] && findings=$((findings + $(wc -l < "$work/failed-seeds")))
  printf '%-18s %12s %8s %9s\n' "$name" "${runs:-?}" "${cov:-?}" "$findings"
  find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
    -printf '    %p\n'
  if [ -f "$work/failed-seeds" ]; then sed 's/^/    /' "$work/failed-seeds"; fi
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

printf '%-18s %12s %8s %9s\n' target executions coverage findings
for name in "${targets[@]}"; do summary "$name"; done
