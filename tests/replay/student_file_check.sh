#!/usr/bin/env bash
# talmo2-datcheck, which judges the student files random-key runs leave:
# a file the program saved passes; every file cut short of its end (a save
# broken off) fails, as do a foreign signature, a byte past the end and a
# value outside the parameter screen's limits; a file of another variant
# passes, for it is checked against the variant it names.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$(cd "$(dirname "$1")" && pwd)/talmo2-datcheck
saved=$here/../../fuzz/corpus/student_file/variant-7-four-formulas
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
passes() { "$check" "$1" >out 2>&1 || { echo "$2: refused: $(cat out)"; fail=1; }; }
fails() {
  ! "$check" "$1" >out 2>&1 || { echo "$2: passed"; fail=1; }
  [ "$(wc -l <out)" = 1 ] || { echo "$2: not one line of reason"; fail=1; }
}

cp "$saved" saved.dat
passes saved.dat "the saved file"
size=$(stat -c %s saved.dat)
[ "$size" = 653 ] || { echo "the saved file has $size bytes"; exit 1; }
for n in $(seq 0 $((size - 1))); do
  head -c "$n" saved.dat > cut.dat
  "$check" cut.dat >/dev/null 2>&1 && { echo "the file cut to $n bytes passed"; fail=1; }
done
python3 - saved.dat <<'PY'
import sys
b = bytearray(open(sys.argv[1], 'rb').read())
def write(name, data): open(name, 'wb').write(data)
write('signature.dat', b[:20] + b'q' + b[21:])         # another letter after the full stop
write('tail.dat', b + b'\0')                          # a byte past "\nfino"
v = bytearray(b); v[24] = 8; write('variant8.dat', v)  # variant 8
r = bytearray(b); r[26 + 7] = 0x40; write('r1.dat', r) # r1 about 61000, far past its greatest value
PY
fails signature.dat "a foreign signature"
fails tail.dat "a byte past the end"
fails r1.dat "r1 out of range"
passes variant8.dat "a file of variant 8"
fails missing.dat "a missing file"
exit $fail
