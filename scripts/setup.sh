#!/usr/bin/env bash
# Installs the Debian packages Corvane needs (scripts/packages.sh) and
# configures and builds it in ./build. Used by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/packages.sh
# A new build/ compiles in unity batches of 32 files: the fastest build from
# scratch (docs/ci.md). A build/ configured otherwise before (file by file,
# to edit in) keeps its setting.
batches=()
if [ ! -f build/CMakeCache.txt ]; then
  batches=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${batches[@]}"
build_started=$SECONDS
cmake --build build --parallel "$(nproc)"
echo "Build took $((SECONDS - build_started)) s"
