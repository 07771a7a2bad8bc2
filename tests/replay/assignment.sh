#!/usr/bin/env bash
# The individual assignment from the main menu: the training of one
# problem (the clock 10:00:00 makes it the spool whose answers follow), new
# values for several fields (A refused as 18.5 and 19 before 13 is taken), the calculator from
# the entry screen, F10, the result panel, "no" (the entry screen again with
# the values kept), F10 again, "yes", and the main menu is back.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/assignment.keys" check.script
clock=$(sed -n 's/^# clock //p' check.script)
"$replay" --classic --clock "$clock" --log check.log --shots shots check.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
# Lines as the log shows them: "text X Y: what the line shows".
count() { grep -c "^text $1\$" check.log; }
expect() { [ "$(count "$1")" = "$2" ] || { echo "\"$1\" drawn $(count "$1") times, expected $2"; fail=1; }; }
# One problem solved, the training's farewell.
expect '[0-9]* [0-9]*: Вы успешно прошли это испытание. Поздравляю!' 1
expect '[0-9]* [0-9]*:     Успехов Вам!' 1
# The entry panel's top left is (19, 20): the number prompt over the input
# area, the messages at the top of the screen, the result of the calculator.
expect '371 95: Вводите значение:' 4
expect '205 27: Ошибка в записи целого числа' 1
expect '185 27: Значение вне допустимого диапазона' 1
expect '228 22: 0.90000' 1
# The instructions: the entry screen twice and once after the calculator.
expect '88 36:  Выбирая соответствующие поля меню, введите параметры' 3
# Both result panels show the values typed in the first pass, and the answer
# worked out by hand for A 13, B 9, alpha 9, beta 20, omega1 3, L1 1.44,
# R1 0.9, L2 1.62, r2 0.45; the header's left edge is x 115.
expect '115 191: A B α β ω1 L1 L2 R1 r2' 2
expect '107 207: 13 9 9 20 3 1.44 1.62 0.90 0.45' 2
expect '245 247:    6.058 10.771' 2
expect '146 48: Закончили ли Вы работу по проверке задания?' 2
# The second entry screen shows the values of the first pass.
second=$(sed -n '/Закончили ли Вы работу/,$p' check.log)
for v in '124 109: 13' '249 109:  9' '249 160: 20.00' '404 209:  0.90' '124 160:  9.00'; do
  echo "$second" | grep -qx "text $v" || { echo "second entry screen lacks $v"; fail=1; }
done
# The main menu at the start and once more after the check.
expect '30 1: Обучающая система TALMO2' 2

# The same on the Hercules adapter, 80 pixels wider: the entry panel starts
# at x 59, the result panel's header at x 155.
"$replay" --classic --hercules --clock "$clock" --log check.log check.script
rc=$?
[ "$rc" = 0 ] || { echo "Hercules: exit $rc"; fail=1; }
expect '128 36:  Выбирая соответствующие поля меню, введите параметры' 3
expect '164 109: 13' 2
expect '147 207: 13 9 9 20 3 1.44 1.62 0.90 0.45' 2
expect '285 247:    6.058 10.771' 2
exit $fail
