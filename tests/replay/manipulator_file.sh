#!/usr/bin/env bash
# A student's own variant kept in a file between two runs. First run: the
# typical calculation, variant 7, surname and group on Latin keys (they come
# out Cyrillic), the training's one problem (the clock 10:00:00 makes it the
# spool whose answers follow), r3 changed on the parameter screen, the four
# control formulas of variant 7 typed with Greek letters (F3 and a letter)
# and subscripts (Down ... Up), finished, and the data saved as ivanov.dat
# on leaving. Second run: variant 7 again, loaded from ivanov.dat: the
# parameter screen shows r3 as saved and the formula screen the formulas as
# they were typed. Both adapters.
set -u
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > training.keys <<'KEYS'
Enter Enter Enter                   # the training's greeting, the problem's picture, the animation's key prompt
"u*R*sqrt(2)/(R+r)" Enter "y"       # V_A
"u/(R+r)" Enter "y"                 # omega
F3 "w" "*sqrt(R*R+r*r)" Enter "y"   # V_C
F3 "w" "*R" Enter "y"               # V_O
"2*" F3 "w" "*R" Enter "y"          # V_D
Enter Enter                         # the verdict, the farewell
KEYS
identity='"Bdfyjd B/B/" Enter Enter "V-21" Enter Enter   # Иванов И.И., group М-21'
{
  cat <<'KEYS'
Right Enter                         # main menu: the typical calculation
Right Enter                         # "Выполнение задания"
"7" Enter Enter                     # variant 7, sure
Enter                               # the first time
KEYS
  echo "$identity"
  cat training.keys
  cat <<'KEYS'
Down Down Enter "0.5" Enter         # parameters: r3 = 0.5
F10
Enter F3 "w" Down "1z" Up "=-(v" Down "Mx" Up "cos" F3 "f" Down "2" Up "+v" Down "My" Up "sin" F3 "f" Down "2" Up ")/(2r" Down "1" Up "cos(" F3 "f" Down "2" Up "-" F3 "f" Down "1" Up "))" Enter Enter
Enter F3 "w" Down "2z" Up "=(v" Down "My" Up "cos" F3 "f" Down "1" Up "-v" Down "Mx" Up "sin" F3 "f" Down "1" Up ")/(r" Down "2" Up "cos(" F3 "f" Down "2" Up "-" F3 "f" Down "1" Up "))" Enter Enter
Enter F3 "w" Down "3z" Up "=-r" Down "1" Up F3 "w" Down "1z" Up "cos" F3 "f" Down "1" Up "/(r" Down "3" Up "cos" F3 "f" Down "3" Up ")" Enter Enter
Enter "v" Down "Cx" Up "=-r" Down "1" Up F3 "w" Down "1z" Up "sin" F3 "f" Down "1" Up "-r" Down "3" Up F3 "w" Down "3z" Up "sin" F3 "f" Down "3" Up Enter Enter
Up Enter                            # "Завершение ввода формул"
" " "n" "n"                         # the animation after a key; no graphs, no results
Right Enter                         # "Завершение работы": the offer to save
"y" "ivanov" Enter Enter            # the file ivanov.dat, sure
Enter                               # saved
Right Enter                         # main menu: end of work
KEYS
} > first.script
{
  cat <<'KEYS'
Right Enter Right Enter
"7" Enter Enter                     # variant 7 again
"n" Enter                           # not the first time; a file: yes
"IVANOV" Enter Enter                # the same file in other letters
KEYS
  echo "$identity"
  cat training.keys
  cat <<'KEYS'
F10                                 # the parameters as loaded
Up Enter                            # the formulas as loaded: finish
" " "n" "n"                         # the animation after a key; no graphs, no results
Right Enter "n"                     # leave without saving
Right Enter                         # main menu: end of work
KEYS
} > second.script

fail=0
count() { grep -c "^text $1\$" "$2"; }
expect() { [ "$(count "$1" "$3")" = "$2" ] || { echo "$4: \"$1\" drawn $(count "$1" "$3") times, expected $2"; fail=1; }; }
formulas=(
  '78 242: 1. ω1z=-(vMxcosφ2+vMysinφ2)/(2r1cos(φ2-φ1))'
  '78 265: 2. ω2z=(vMycosφ1-vMxsinφ1)/(r2cos(φ2-φ1))'
  '78 288: 3. ω3z=-r1ω1zcosφ1/(r3cosφ3)'
  '78 311: 4. vCx=-r1ω1zsinφ1-r3ω3zsinφ3'
)
# The parameter panel starts at x 19 on the colour adapter, 59 on the
# Hercules adapter; r3's value stands 105 pixels right of it.
for adapter in ega hercules; do
  opt=; r3x=124
  [ "$adapter" = hercules ] && { opt=--hercules; r3x=164; }
  rm -f ivanov.dat
  "$replay" $opt --clock 10:00:00 --log first.log first.script
  rc=$?
  [ "$rc" = 0 ] || { echo "$adapter first run: exit $rc"; fail=1; }
  expect '[0-9]* [0-9]*: Вы успешно прошли это испытание. Поздравляю!' 1 first.log "$adapter first run"
  expect "[0-9]* [0-9]*: Вариант 7" 1 first.log "$adapter first run"
  expect "$r3x 135: 0.500" 1 first.log "$adapter first run"
  for f in "${formulas[@]}"; do expect "$f" 1 first.log "$adapter first run"; done
  expect '[0-9]* [0-9]*: Ваши данные сохранены в файле с именем "ivanov.dat". Нажмите Enter' 1 first.log "$adapter first run"
  [ -f ivanov.dat ] || { echo "$adapter: no ivanov.dat"; fail=1; continue; }
  head -c 24 ivanov.dat | grep -q '^Datumaro por robot3\.k: ' || { echo "$adapter: no signature"; fail=1; }

  "$replay" $opt --clock 10:00:00 --log second.log second.script
  rc=$?
  [ "$rc" = 0 ] || { echo "$adapter second run: exit $rc"; fail=1; }
  expect '[0-9]* [0-9]*: Есть ли у Вас файл с данными?' 1 second.log "$adapter second run"
  expect "$r3x 135: 0.500" 1 second.log "$adapter second run"
  for f in "${formulas[@]}"; do expect "$f" 1 second.log "$adapter second run"; done
  # Loaded, the slots are taken: nothing was typed into the formula screen.
  expect '[0-9]* [0-9]*: Введите формулу:' 0 second.log "$adapter second run"
done
exit $fail
