#!/usr/bin/env bash
# Sets up, builds TALMO2 for the browser into build-web/ and serves it on
# 127.0.0.1, printing the address to open. The server sends the page's files
# compressed as the build left them (platform/web/serve.py).
#   ./web.sh [PORT]     build and serve (port 8000 unless given)
#   ./web.sh --build    build only
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${TALMO2_WEB_BUILD_DIR:-$here/build-web}
if ! "$here/scripts/setup" web; then
  echo "web.sh: the browser version's tools could not be installed; it needs Debian's packages" \
       "cmake make python3 nodejs emscripten" >&2
  exit 1
fi
for tool in em-config node python3; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool is not on PATH; the browser version cannot be built" >&2; exit 1; }
done
# Debian's emscripten finds its JavaScript tools among the system's modules.
[ -d /usr/share/nodejs ] && export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
jobs=$(nproc); [ "$jobs" -le 8 ] || jobs=8
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  ${TALMO2_WERROR:+-DTALMO2_WERROR="$TALMO2_WERROR"} \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build "$build" --target talmo2-page -j"$jobs"
[ "${1:-}" = --build ] && exit 0
port=${1:-8000}
echo "TALMO2 in the browser: http://127.0.0.1:$port/talmo2.html  (Ctrl-C here stops the server)"
exec python3 "$here/platform/web/serve.py" "$build" "$port"
