#!/usr/bin/env bash
# A long scripted run keeps its memory flat: the student goes round the main
# menu, the typical-calculation menu and the consultant (from both menus) for
# a great many key waits. Two measures:
#  - the run's peak is what a run of the same script that ends after three
#    keys takes, within a small allowance: both scripts are the same size, so
#    the script's own cost (its text and its steps) cancels out, and what is
#    left is what the program and its log kept as the keys went by;
#  - its resident memory, read as it runs, is no larger at the end than a
#    quarter of the way through: this sees growth that stays below the peak
#    of reading the script.
#   long_run.sh REPLAY [KEY_WAITS]    (100,000 key waits unless given)
set -u
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
waits=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
# A sanitizer build holds freed blocks back for a while; that is not growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1
# What the screens may keep for good once they have been seen (save-under
# images, the consultant's page), whatever the length of the run. The
# sanitizers' allocator keeps a few MiB more, by block size, once the
# screens have asked for blocks of many sizes; that too stays as it is,
# however long the run (and their leak check sees what is never freed).
allowance_kb=2048 in_run_kb=1024
grep -qa __asan_init "$replay" && { allowance_kb=8192; in_run_kb=4096; }

# script.py WAITS first|last KEYS: the rounds of KEYS (the keys between its
# "# round" and "# end of round" lines) repeated for at least WAITS keys,
# with the end of work at the start (first) or the opening and closing keys
# of KEYS around them (last); prints the number of keys.
cat > script.py <<'PY'
import sys
waits, where = int(sys.argv[1]), sys.argv[2]
opening, round_, closing = [], [], []
part = opening
for line in open(sys.argv[3], encoding="utf-8"):
    if line.strip() == "# round":
        part = round_
    elif line.strip() == "# end of round":
        part = closing
    else:
        part += line.split("#")[0].split()  # no typed text in these keys
body = []
while len(body) < waits:
    body += round_
if where == "last":
    keys = opening + body + closing
else:
    keys = "Right Right Enter Enter".split() + body + closing
print(" ".join(keys))
print(len(keys), file=sys.stderr)
PY

# The peak is taken by talmo2-peak, built beside the replay: an interpreter
# measuring the run itself would hide any run smaller than itself.
peak=$(dirname "$replay")/talmo2-peak
peak_kb() {  # peak_kb SCRIPT LOG [SAMPLES] -> the run's peak resident memory in KiB
  local out rc
  out=$("$peak" ${3:+--samples "$3"} "$replay" --classic --log "$2" "$1")
  rc=$?
  [ "$rc" = 0 ] || { echo "exit $rc"; return 1; }
  echo "$out" | tail -n 1
}

python3 script.py "$waits" first "$here/long_run.keys" > short.script 2>/dev/null
python3 script.py "$waits" last "$here/long_run.keys" > long.script 2> long.count
# A log of a million key waits is over 100 MB; past the default length the
# log goes nowhere (it is written all the same).
if [ "$waits" -le 100000 ]; then log=long.log; else log=/dev/null; fi
short=$(peak_kb short.script short.log) || { echo "short run failed: $short"; exit 1; }
long=$(peak_kb long.script "$log" long.samples) || { echo "long run failed: $long"; exit 1; }
if [ "$log" = long.log ]; then
  [ "$(grep -c '^key' long.log)" = "$(cat long.count)" ] || { echo "long run: not every key wait logged"; fail=1; }
  [ "$(grep -c 'Успехов Вам!' long.log)" -ge $((waits / 500)) ] || { echo "long run: the consultant was not reached"; fail=1; }
  tail -n 1 long.log | grep -q '^exit 0$' || { echo "long run did not end with the end of work"; fail=1; }
fi
echo "peak memory: $short KiB after 3 key waits, $long KiB after $(cat long.count)"
[ $((long - short)) -lt $allowance_kb ] || {
  echo "memory grew by $((long - short)) KiB over $(cat long.count) key waits"; fail=1; }
# The last twentieth of the readings is left out: a sanitizer build looks
# for leaks on its way out.
python3 - long.samples "$in_run_kb" <<'PY' || fail=1
import sys
kib = [int(line) for line in open(sys.argv[1])]
if len(kib) < 20:
    sys.exit("only %d readings of the long run's memory" % len(kib))
quarter, end = kib[len(kib) // 4], max(kib[len(kib) // 4:len(kib) - len(kib) // 20])
print("resident memory: %d KiB a quarter of the way through, at most %d KiB after" % (quarter, end))
if end - quarter >= int(sys.argv[2]):
    sys.exit("memory grew by %d KiB during the run" % (end - quarter))
PY
exit $fail
