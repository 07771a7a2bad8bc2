#!/usr/bin/env bash
# The individual assignment from the main menu: new values for several
# fields (A refused as 18.5 and 19 before 13 is taken), the calculator from
# the entry screen, F10, the result panel, "no" (the entry screen again with
# the values kept), F10 again, "yes", and the main menu is back.
set -u
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > check.script <<'KEYS'
Enter                               # main menu, item 1: the assignment check
Enter "18.5" Enter                  # A: no whole number
Backspace Backspace Backspace Backspace "19" Enter   # A: out of range
Backspace Backspace "13" Enter      # A = 13
Right Enter "9" Enter               # B = 9
Down Enter "20" Enter               # beta = 20
Right Down Enter "0.9" Enter        # R1 = 0.9
F2 Enter "2*0.45" Enter "y" Esc     # the calculator works out 0.90000
Right Enter                         # and closes
F10                                 # the result panel
Esc                                 # any key: the question
"n"                                 # not finished: the entry screen again
F10 Esc "y"                         # the same result; finished
Left Enter                          # main menu: end of work
KEYS
"$replay" --log check.log --shots shots check.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
count() { grep -c "^text .*$1" check.log; }
expect() { [ "$(count "$1")" = "$2" ] || { echo "\"$1\" drawn $(count "$1") times, expected $2"; fail=1; }; }
expect 'Ошибка в записи целого числа' 1
expect 'Значение вне допустимого диапазона' 1
expect '0\.90000' 1
# The instructions: the entry screen twice and once after the calculator.
expect 'Выбирая соот' 3
# Both result panels show the values typed in the first pass, and the answer
# worked out by hand for A 13, B 9, alpha 9, beta 20, omega1 3, L1 1.44,
# R1 0.9, L2 1.62, r2 0.45.
expect '13    9    9   20    3     1\.44   1\.62    0\.90    0\.45' 2
expect '   6\.058.*10\.771' 2
expect 'Закончили ли Вы работу по проверке задания' 2
# The second entry screen shows the values of the first pass.
second=$(sed -n '/Закончили ли Вы работу/,$p' check.log)
for v in '13' '20\.00' '0\.90'; do
  echo "$second" | grep -q "^text .*#_$v#_\|^text .*: *$v$" || { echo "second entry screen lacks $v"; fail=1; }
done
# The main menu at the start and once more after the check.
expect 'Обучающая' 2
exit $fail
