#!/usr/bin/env bash
# The sanitizer build: the program's libraries, the tests it runs, the fuzz
# targets and the tools the build runs, from scratch with clang, CMake's
# default generator (Unix Makefiles), -Werror, AddressSanitizer and
# UndefinedBehaviorSanitizer, at -O1 with line tables (docs/ci.md says why), in
# unity batches of 32 files; then every fuzz target over its corpus once and
# the unit and integration tests, all under the sanitizers (among them the
# source check's own tests, tests/source_check); beside them, at the lowest
# priority, the compile-only checks: every project header and every source file
# compiled on its own (the sources as a syntax-only pass), so that no file
# relies on its batch.
# Usage: scripts/sanitize.sh [--build-only | --after-build] [build folder, default build-sanitize]
#   --build-only   configure and build, nothing more (CI runs it beside the g++ step)
#   --after-build  the checks, fuzzers and tests of a folder built with --build-only
set -euo pipefail
cd "$(dirname "$0")/.."
build_step=yes
run_step=yes
case "${1:-}" in
  --build-only) run_step=no; shift ;;
  --after-build) build_step=no; shift ;;
esac
build=${1:-build-sanitize}
jobs=$(nproc)

# An undefined operation or a leak fails the step; the report carries a stack
# with file and line. Libraries that keep memory to the end are listed in
# tests/lsan.supp. The build itself runs sanitized tools (the opening-table
# generator, the test discovery), so this holds for it too.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

step_started=$SECONDS
step_done() {
  echo "Sanitizer step: $1 took $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

if [ "$build_step" = yes ]; then
  # The programs this step never runs (the window itself, the widget tests,
  # the test that starts the installed program, the benchmarks, the screenshot
  # and puzzle-file tools) are only checked here, file by file and syntax
  # only, which costs a fraction of their sanitized build; the g++ step builds
  # and runs them all (docs/ci.md).
  cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS=-Werror \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32 \
    -DCORVANE_FUZZ=ON -DCORVANE_HEADER_CHECK=ON -DCORVANE_SOURCE_CHECK=ON \
    "-DCORVANE_CHECK_ONLY=corvane;corvane_ui_tests;corvane_install_tests;bench;corvane_screenshots;puzzle_csv_gen"
  cmake --build "$build" --parallel "$jobs"
  step_done "clang build with sanitizers"
fi
[ "$run_step" = yes ] || exit 0

# The checks build nothing the fuzzers or tests run. At the lowest priority
# they take only the processor time the tests leave idle while they wait on
# engines, sockets and timers, and the rest once the tests are done.
checks_log="$build/checks.log"
# A process group of its own, to be stopped whole; the same session, so that
# its low priority counts against the tests (the kernel may weigh sessions
# against each other, not processes).
set -m
nice -n 19 cmake --build "$build" --target corvane_checks --parallel "$jobs" > "$checks_log" 2>&1 &
checks=$!
set +m
trap 'kill -- -"$checks" 2> /dev/null || true' EXIT

# Every input kept in a corpus, read once: the regression run of the fuzzers.
while read -r name; do
  [ -n "$name" ] || continue
  log="$build/fuzz_$name.log"
  if ! "$build/tests/fuzz/fuzz_$name" -runs=0 "tests/fuzz/corpus/$name" > "$log" 2>&1; then
    cat "$log"
    echo "Fuzz target $name failed on its corpus" >&2
    exit 1
  fi
  echo "fuzz_$name: $(tail -n 1 "$log")"
done < "$build/fuzz_targets.txt"
step_done "fuzz targets over their corpora"

QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -L 'unit|integration' --output-on-failure \
  --parallel "$jobs" --timeout 900
step_done "unit and integration tests under the sanitizers"

if ! wait "$checks"; then
  cat "$checks_log"
  echo "A header or source file does not compile on its own (above)" >&2
  exit 1
fi
trap - EXIT
step_done "the rest of the header and source checks, after the tests"
