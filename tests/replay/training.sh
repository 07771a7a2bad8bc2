#!/usr/bin/env bash
# A whole one-problem training, with which the assignment check of the
# first main-menu item begins: at 09:00:08 the order of kinds begins with
# the spool rolling on its inner rim (the wheel questions of variant 0). The
# first question is answered wrong and then right, the others right; the
# verdict, the farewell; the check's entry screen left at once (F10, a key
# under its result, yes to having finished), and the main menu again, from
# which the end of work ends the run with code 0.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/training.keys" training.script
clock=$(sed -n 's/^# clock //p' training.script)
"$replay" --classic --clock $clock --log training.log --shots shots training.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
expect() {  # a log line, whole
  grep -qxF "$1" training.log || { echo "missing: $1"; fail=1; }
}
expect 'text 139 170:    Уважаемый коллега!'
expect 'text 130 234: Введите выражение:'
expect 'text 40 234: Введите выражение:'
# One rebuke and five praises, each for 1.2 s, in the remark box at y 242.
[ "$(grep -c '^text [0-9]* 242: ' training.log)" = 6 ] || { echo "expected 6 remarks"; fail=1; }
[ "$(grep -c '^delay 1200$' training.log)" = 6 ] || { echo "expected 6 remark pauses"; fail=1; }
grep '^text [0-9]* 242: ' training.log | head -n 1 | grep -qE ': (К сожалению|Любопытно|Вынужден|Должен|Весьма|Досадно|Придется)' ||
  { echo "the first remark is not a rebuke"; fail=1; }
# The five reference answers at y = maxY - 45.
expect 'text 15 304: VA = u r √ 2 / (R + r),'
expect 'text 182 304: ω = u / (R + r),'
expect 'text 305 304: VC = ω √R*R + r*r,'
expect 'text 461 304: VO = ω r,'
expect 'text 537 304: VD = 2 ω r.'
expect 'text 141 253: Вы успешно прошли это испытание. Поздравляю!'
expect 'text 149 170:     Успехов Вам!'
# The main menu is drawn at the start and after the training.
[ "$(grep -c '^text 30 1: Обучающая система TALMO2$' training.log)" = 2 ] || { echo "main menu not drawn again"; fail=1; }
tail -n 2 training.log | head -n 1 | grep -q '^delay 200$' || { echo "no farewell picture at the end"; fail=1; }
exit $fail
