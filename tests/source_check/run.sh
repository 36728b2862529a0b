#!/usr/bin/env bash
# Runs the source check on one case of cases/ and says whether it gave the
# answer the case needs. Each case compiles in its unity batches (the build
# passes); all but `clean` hold a file that does not compile on its own, which
# the check must reject, on that file, for that reason.
# Usage: run.sh <case> <work folder> <C++ compiler>
set -euo pipefail
case_name=$1
work=$2
compiler=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

configure() {
  cmake -S "$here" -B "$work" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCORVANE_ROOT="$root" -DCASE="$case_name" -DCMAKE_UNITY_BUILD=ON "-DCMAKE_UNITY_BUILD_BATCH_SIZE=$1" > /dev/null
}

rm -rf "$work"
case "$case_name" in
  clean) expected= ;;
  opener) expected="cases_lib_alone.dir/cases/opener/lib/a_numbers.cpp.o] Error|worth" ;;
  macro_header) expected="cases_tests_alone.dir/cases/macro_header/macro_header_test.cpp.o] Error|TestEventListener" ;;
  macro_define) expected="cases_tests_alone_gtest.dir/cases/macro_define/macro_define_test.cpp.o] Error|TestEventListener" ;;
  stale)
    expected="cases_lib_alone.dir/cases/stale/lib/b_doubled.cpp.o] Error|batch_mate"
    # Batches of one file each first: then b_doubled.cpp opens a batch.
    configure 1
    ;;
  *) echo "no case $case_name" >&2; exit 2 ;;
esac
configure 32
if [ "$case_name" = stale ] && ! grep -qs b_doubled.cpp "$work/CMakeFiles/cases_lib.dir/Unity/unity_1_cxx.cxx"; then
  echo "the older batch file is gone: the case no longer shows a reused folder" >&2
  exit 1
fi
if ! cmake --build "$work" > "$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "the case does not build in its batches" >&2
  exit 1
fi
status=0
cmake --build "$work" --target corvane_checks > "$work/check.log" 2>&1 || status=$?
if [ -z "$expected" ]; then
  if [ "$status" -ne 0 ]; then
    cat "$work/check.log"
    echo "the check rejected a case that compiles file by file" >&2
    exit 1
  fi
  if grep -q "without the precompiled header" "$work/check.log"; then
    cat "$work/check.log"
    echo "a file that includes gtest first was compiled without the precompiled header" >&2
    exit 1
  fi
  echo "accepted, as it should be"
  exit 0
fi
if [ "$status" -eq 0 ]; then
  echo "the check accepted a file that does not compile on its own" >&2
  exit 1
fi
# Both the failed file and the compiler's reason.
for part in "${expected%%|*}" "${expected#*|}"; do
  if ! grep -qF -- "$part" "$work/check.log"; then
    cat "$work/check.log"
    echo "the check failed, but not with \"$part\"" >&2
    exit 1
  fi
done
echo "rejected, as it should be"
