#!/usr/bin/env bash
# The golden screens: every run of tests/replay/*.keys and tests/monkey/*.keys,
# on both adapters, gives the pictures and log lines of its record in
# golden/ beside it, key wait by key wait. A change names the key wait of the
# run it shows at and writes the recorded and the new picture side by side
# into golden-changes/ beside REPLAY.
#   golden.sh [--record] REPLAY [--only NAME]...
# --record writes the records and the store of their pictures
# (tests/replay/golden/pictures) anew, for a change that is meant.
set -u
record=()
[ "${1-}" = --record ] && { record=(--record); shift; }
[ $# -ge 1 ] || { echo "usage: golden.sh [--record] REPLAY [--only NAME]..."; exit 2; }
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
exec "$(dirname "$replay")/talmo2-golden" --replay "$replay" "${record[@]}" \
  --pictures "$here/golden/pictures" --out "$(dirname "$replay")/golden-changes" "$@" \
  "$here" "$here/../monkey"
