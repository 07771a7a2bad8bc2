#!/usr/bin/env bash
# The golden screens see what changed: the consultant's run, checked against
# copies of its records in which the picture of one key wait (EGA) and one
# word of a log line (Hercules) were altered, is named by those key waits,
# with the line quoted and both pictures written side by side. A missing
# record, a record whose script is gone and a script the replay refuses
# fail too.
set -u
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
golden=$(dirname "$replay")/talmo2-golden
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p replay/golden
cp "$here/consultant.keys" replay/
cp "$here"/golden/consultant.*.txt replay/golden/
check() {  # check -> rc, what it said in said
  "$golden" --replay "$replay" --pictures "$here/golden/pictures" --out out replay > said 2>&1
  rc=$?
}
fail=0
says() { grep -qF -- "$1" said || { echo "not said: $1"; fail=1; }; }

check
[ "$rc" = 0 ] || { echo "the records as made: exit $rc"; cat said; fail=1; }

# Key wait 3 (the consultant's first page) recorded with the picture of key
# wait 2 (its menu); the menu's "греческих" as "латинских" before key wait 12.
ega=replay/golden/consultant.ega.txt
menu=$(sed -n 's/^wait 2 //p' "$ega")
sed -i "s/^wait 3 .*/wait 3 $menu/" "$ega"
sed -i '/^wait 11 /,/^wait 12 /s/^text 292 123: Набор греческих букв$/text 292 123: Набор латинских букв/' \
  replay/golden/consultant.hercules.txt
check
[ "$rc" = 1 ] || { echo "altered records: exit $rc"; fail=1; }
says "replay/consultant (EGA): key wait 3 of 23 recorded changed"
says "key wait 3: the picture $menu is now"
says "line 5 of consultant.keys answers that key wait"   # F1 answers wait 1, "Enter Esc" waits 2 and 3
says "replay/consultant (Hercules): key wait 12 of 23 recorded changed"
says "line 10 of consultant.keys answers that key wait"   # page 6's "Enter Esc" answers waits 12 and 13
says "the first log line that differs is line 6 before key wait 12:"
says 'recorded: "text 292 123: Набор латинских букв"'
says 'now:      "text 292 123: Набор греческих букв"'
# Recorded | now | differences, with 8-pixel gaps.
for shot in ega.0003:1936:350 hercules.0012:2176:348; do
  IFS=: read -r name width height <<<"$shot"
  png=out/replay/consultant.$name.png
  [ -f "$png" ] || { echo "no $png"; fail=1; continue; }
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$size" = "$width $height" ] || { echo "$png is $size, expected $width $height"; fail=1; }
done
ls out/replay | grep -qv -e '^consultant\.ega\.0003\.png$' -e '^consultant\.hercules\.0012\.png$' &&
  { echo "pictures of waits that did not change:"; ls out/replay; fail=1; }

# No record for one adapter; a record left of a script that is gone.
cp "$here"/golden/consultant.*.txt replay/golden/
rm replay/golden/consultant.hercules.txt
cp "$here/golden/consultant.ega.txt" replay/golden/gone.ega.txt
check
[ "$rc" = 1 ] || { echo "a record missing, one left over: exit $rc"; fail=1; }
says "replay/consultant (Hercules): no record"
says "gone.ega.txt is the record of no script"

# A script the replay refuses is a fault, not a change.
echo "NoSuchKey" > replay/refused.keys
check
[ "$rc" = 2 ] || { echo "a refused script: exit $rc"; fail=1; }
says "replay/refused (EGA): exit status 2"
exit $fail
