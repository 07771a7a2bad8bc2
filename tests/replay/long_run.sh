#!/usr/bin/env bash
# A long scripted run keeps its memory flat: the log goes to its file as the
# run goes, so a hundred times more key waits cost only what the longer
# script itself takes (16 bytes a key), not a copy of the log.
set -u
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
# A sanitizer build holds freed blocks back for a while; that is not growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1

peak_kb() {  # peak_kb SCRIPT -> the run's peak resident memory in KiB
  python3 - "$replay" "$1" <<'PY'
import resource, subprocess, sys
rc = subprocess.call([sys.argv[1], "--log", sys.argv[2] + ".log", sys.argv[2]])
if rc != 0:
    sys.exit("exit %d" % rc)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

# The main menu's highlight goes right and back, then the end of work.
python3 -c "print('Right Left ' * 500); print('Left Enter')" > short.script
python3 -c "print('Right Left ' * 50000); print('Left Enter')" > long.script
short=$(peak_kb short.script) || { echo "short run failed: $short"; exit 1; }
long=$(peak_kb long.script) || { echo "long run failed: $long"; exit 1; }
[ "$(grep -c '^key' long.script.log)" = 100002 ] || { echo "long run: not every key wait logged"; fail=1; }
log_kb=$(( $(stat -c %s long.script.log) / 1024 ))
# About 10 MB of log; the longer script adds about 1.6 MB of steps.
[ $((long - short)) -lt $((log_kb / 2)) ] || {
  echo "memory grew by $((long - short)) KiB over a ${log_kb} KiB log"; fail=1; }
exit $fail
