#!/usr/bin/env bash
# Through both menus as a user goes: Esc and the function keys other than F1
# do not leave the main menu; the typical calculation, whose "Выполнение
# задания" with the demonstration's number 31 runs the demonstration and
# comes back to the typical-calculation menu; Esc there stays
# too; its "Завершение работы" returns to the main menu; the end of work from
# the main menu ends with code 0 after the farewell picture.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/menus.keys" menus.script
"$replay" --classic --log menus.log --shots shots menus.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
# The main menu is drawn twice (at start and after the typical calculation),
# the typical-calculation menu twice (before and after the run).
# The title strip's first line.
n_main=$(grep -c '^text 30 1: Обучающая система TALMO2$' menus.log)
n_calc=$(grep -c '^text 64 15: .*Уважаемый коллега!$' menus.log)
[ "$n_main" = 2 ] || { echo "main menu drawn $n_main times"; fail=1; }
[ "$n_calc" = 2 ] || { echo "typical-calculation menu drawn $n_calc times"; fail=1; }
[ "$(grep -c '^key' menus.log)" = 19 ] || { echo "expected 19 key waits"; grep '^key' menus.log; fail=1; }
# The run of the student's variant starts after half a second.
grep -q '^delay 500$' menus.log || { echo "no pause before the run"; fail=1; }
tail -n 2 menus.log | head -n 1 | grep -q '^delay 200$' || { echo "no farewell pause before the end"; fail=1; }
[ -f shots/0020.png ] || { echo "missing the closing shot"; fail=1; }
exit $fail
