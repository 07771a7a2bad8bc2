#!/usr/bin/env bash
# Sets up, builds and starts TALMO2 in a window.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target talmo2 -j"$(nproc)"
exec "$here/build/talmo2"
