#!/usr/bin/env bash
# The browser version in headless Chromium against the headless host:
#   tests/web/run.sh           the browser tests (the program's screens, keys
#                              and files; then the page around the picture)
#   tests/web/run.sh budgets   the size, start-up and present budgets
# Needs the desktop build's talmo2-replay ($TALMO2_BUILD_DIR, else build/).
# When the browser's tools cannot be installed the test is skipped, and says
# so (with TALMO2_WEB_TEST=required that fails instead); a failing
# test fails.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:-test}
native=${TALMO2_BUILD_DIR:-$here/build}
webbuild=${TALMO2_WEB_BUILD_DIR:-$here/build-web}
skip() {
  if [ "${TALMO2_WEB_TEST:-on}" = required ]; then
    echo "web test could not run: $*"
    exit 1
  fi
  echo "web test skipped: $*"
  exit 0
}

missing() {
  local tool
  for tool in cmake make python3 emcc node npm chromium; do
    command -v "$tool" >/dev/null || printf ' %s' "$tool"
  done
}

mkdir -p "$webbuild"
timeout 2400 "$here/scripts/setup" web-test >"$webbuild/setup.log" 2>&1 ||
  skip "its tools could not be installed (missing:$(missing); see $webbuild/setup.log)"
[ -z "$(missing)" ] || skip "missing after the setup:$(missing) (see $webbuild/setup.log)"
[ -x "$native/talmo2-replay" ] || { echo "web test: no $native/talmo2-replay; build the desktop version first"; exit 1; }
if ! TALMO2_WEB_BUILD_DIR="$webbuild" timeout 1200 "$here/web.sh" --build >"$webbuild/build.log" 2>&1; then
  tail -n 40 "$webbuild/build.log"
  echo "web test: the browser build failed (all of it in $webbuild/build.log)"
  exit 1
fi

tools="$webbuild/web-test"
mkdir -p "$tools"
cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$tools/"
if ! cmp -s "$tools/package-lock.json" "$tools/node_modules/.installed-lock.json"; then
  (cd "$tools" && timeout 300 npm ci --no-audit --no-fund >npm.log 2>&1) ||
    skip "playwright-core could not be installed from npm (see $tools/npm.log)"
  cp "$tools/package-lock.json" "$tools/node_modules/.installed-lock.json"
fi

export NODE_PATH="$tools/node_modules"
export TALMO2_WEB_DIR="$webbuild" TALMO2_REPLAY="$native/talmo2-replay"
export TALMO2_CHROMIUM=${TALMO2_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}
case "$mode" in
  test)
    timeout 900 node "$here/tests/web/web_test.js" || exit 1
    exec timeout 900 node "$here/tests/web/hands_test.js" ;;
  budgets) exec timeout 300 node "$here/tests/web/budgets.js" ;;
  *) echo "usage: tests/web/run.sh [budgets]" >&2; exit 2 ;;
esac
