#!/usr/bin/env bash
# talmo2-datcheck, which judges the student files random-key runs leave:
# a file the program saved passes; every file cut short of its end (a save
# broken off) fails, as do a foreign signature, a byte or 100 MB past the
# end, a value outside the parameter screen's limits and a start of D past
# what the screen allows; a file of another variant passes, for it is checked
# against the variant it names. A pipe, or a link to one, fails at once
# instead of waiting for a writer.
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
  timeout 10 "$check" "$1" >out 2>&1
  case $? in
    0) echo "$2: passed"; fail=1 ;;
    124) echo "$2: still checking after 10 seconds"; fail=1 ;;
  esac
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
import struct
# Variant 7's strip works on xD(0) (at 90), which may reach 9 either way;
# yD(0) (at 98) keeps its field's 5.
for name, at, value in (('xD-9.dat', 90, -9.0), ('xD-9.5.dat', 90, -9.5), ('yD5.5.dat', 98, 5.5)):
    d = bytearray(b); d[at:at + 8] = struct.pack('<d', value); write(name, d)
PY
cp saved.dat junk.dat && truncate -s +100M junk.dat  # 100 MB of zeros, sparse
mkfifo pipe.dat && ln -s pipe.dat to-pipe.dat
fails signature.dat "a foreign signature"
fails tail.dat "a byte past the end"
fails r1.dat "r1 out of range"
fails junk.dat "100 MB past the end"
passes xD-9.dat "xD(0) as far as the strip reaches"
fails xD-9.5.dat "xD(0) past the strip's reach"
fails yD5.5.dat "yD(0) past its field"
fails pipe.dat "a pipe"
fails to-pipe.dat "a link to a pipe"
passes variant8.dat "a file of variant 8"
fails missing.dat "a missing file"
exit $fail
