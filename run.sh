#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Veskel.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DVESKEL_BENCH=OFF >/dev/null
cmake --build build/release
exec build/release/app/veskel "$@"
