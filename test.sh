#!/usr/bin/env bash
# Sets up, builds and runs every test of TALMO2, then the browser version's
# test in headless Chromium (skipped, saying why, when its tools cannot be
# installed, unless TALMO2_WEB_TEST=required; not repeated in a sanitizer
# build; TALMO2_WEB_TEST=off skips it). TALMO2_WERROR=ON makes every
# warning an error, as in CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${TALMO2_BUILD_DIR:-$here/build}
"$here/scripts/setup"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TALMO2_WERROR:+-DTALMO2_WERROR="$TALMO2_WERROR"} "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
case " $* " in
  *" -DTALMO2_SANITIZE=ON "*) echo "web test skipped: it runs with the plain build, not the sanitizer one" ;;
  *)
    if [ "${TALMO2_WEB_TEST:-on}" = off ]; then
      echo "web test skipped: TALMO2_WEB_TEST=off"
    else
      TALMO2_BUILD_DIR="$build" "$here/tests/web/run.sh"
    fi
    ;;
esac
