#!/usr/bin/env bash
# A training through all 26 kinds of problems, with which the assignment
# check of the first main-menu item begins. talmo.cfg allows one problem of
# one minute; the student waits past the minute before the first answer of
# each of 25 problems, each of which is replaced by another, and answers
# every question of the 26th right. At 09:30:29 the kinds come in the order
# 2 21 16 1 20 26 8 25 15 18 5 19 24 3 4 10 22 17 7 11 13 12 14 9 23 6, the
# last being the slider-crank whose crank ends vertical below O. Then the
# farewell, the check's entry screen left at once, and the main menu.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The run's clock and its talmo.cfg (the defaults, but for a time limit of
# one minute) stand at the head of its keys.
cp "$here/training_all_kinds.keys" all.script
clock=$(sed -n 's/^# clock //p' all.script)
sed -n 's/^# file talmo\.cfg //p' all.script > talmo.cfg
"$replay" --classic --clock $clock --log all.log all.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
count() { grep -c "^text [0-9]* [0-9]*: $1" all.log; }
expect() {  # a text, how many times
  [ "$(count "$1")" = "$2" ] || { echo "\"$1\" drawn $(count "$1") times, expected $2"; fail=1; }
}
expect 'Извините, но за отведённое время Вы с задачей не справились.' 25
expect 'С этой задачей Вы успешно справились.' 0
expect 'Вы успешно прошли это испытание. Поздравляю!$' 1
# Every problem's figure was animated, the prompt after its first frame.
expect 'Нажмите какую-либо клавишу$' 26
# The twelve figures, by the opening lines of their statements and, where
# two statements open alike, a line of each of them: the four spools and
# the two blocks once, the two straight rods twice, the right-angled rods
# and the two cranks four times each.
expect '    Катушка без скольжения катит-$' 2
expect 'шого и малого ободов соответствен-$' 1
expect 'го и малого ободов соответственно$' 1
expect '    Катушка без скольжения кати-$' 1
expect '    Катушка без скольжения ка-$' 1
expect '    Радиусы большого и малого$' 2
expect 'ободов ступенчатого блока соот-$' 1
expect 'ободов ступенчатого блока равны$' 1
expect '   Cтержень AB может перемещаться$' 4
expect 'шарнирно соединён с ползунами. В$' 2
expect 'он шарнирно соединён с ползунами.$' 2
expect '    Жесткий стержень ABC, изо-$' 4
expect '   Жесткий прямоугольный стержень$' 4
expect 'ме длина кривошипа равна a, а пол-$' 4
expect 'ме длины кривошипа и шатуна совпа-$' 4
# The last problem's four answers, right at the first try, and their
# reference answers.
expect 'Исправьте выражение:' 0
expect 'VA = u,$' 1
expect 'ωAB = 0,$' 1
expect 'ωOA = VA / a,$' 1
expect 'VC = u.$' 1
expect '    Успехов Вам!$' 1
# The main menu at the start and after the training and the check.
expect 'Обучающая система TALMO2$' 2
tail -n 1 all.log | grep -q '^exit 0$' || { echo "no normal end"; fail=1; }
exit $fail
