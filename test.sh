#!/usr/bin/env bash
# Sets up, builds and runs every test of TALMO2.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${TALMO2_BUILD_DIR:-$here/build}
"$here/scripts/setup"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
