#!/usr/bin/env bash
# Builds the OFF parser's fuzz target with clang-14, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build/fuzz, and fuzzes it for a while.
#
#   fuzz/run.sh [seconds [libFuzzer options...]]      default: 600 seconds
#   fuzz/run.sh 1200 -fork=2                          both cores
#   build/fuzz/fuzz/fuzz_mesh_reader fuzz/findings/crash-...   replay one input
#
# The seeds in fuzz/corpus/mesh_reader/ are only read; what the fuzzer learns
# goes to fuzz/findings/mesh_reader/, and failing inputs to fuzz/findings/
# (both ignored by git). Copy a failing input into the seed corpus once it is
# fixed: every test run replays that corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
[ $# -gt 0 ] && shift

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DVESKEL_FUZZ=ON -DVESKEL_SANITIZE=ON \
      -DVESKEL_GUI=OFF -DBUILD_TESTING=OFF -DVESKEL_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_mesh_reader

mkdir -p fuzz/findings/mesh_reader
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/fuzz/fuzz_mesh_reader" fuzz/findings/mesh_reader fuzz/corpus/mesh_reader \
     -dict=fuzz/mesh_reader.dict -max_len=512 -max_total_time="$seconds" \
     -artifact_prefix=fuzz/findings/ -print_final_stats=1 "$@"
