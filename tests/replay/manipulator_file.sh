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
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/manipulator_file.first.keys" first.script
cp "$here/manipulator_file.second.keys" second.script
clock=$(sed -n 's/^# clock //p' first.script)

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
  "$replay" --classic $opt --clock "$clock" --log first.log first.script
  rc=$?
  [ "$rc" = 0 ] || { echo "$adapter first run: exit $rc"; fail=1; }
  expect '[0-9]* [0-9]*: Вы успешно прошли это испытание. Поздравляю!' 1 first.log "$adapter first run"
  expect "[0-9]* [0-9]*: Вариант 7" 1 first.log "$adapter first run"
  expect "$r3x 135: 0.500" 1 first.log "$adapter first run"
  for f in "${formulas[@]}"; do expect "$f" 1 first.log "$adapter first run"; done
  expect '[0-9]* [0-9]*: Ваши данные сохранены в файле с именем "ivanov.dat". Нажмите Enter' 1 first.log "$adapter first run"
  [ -f ivanov.dat ] || { echo "$adapter: no ivanov.dat"; fail=1; continue; }
  head -c 24 ivanov.dat | grep -q '^Datumaro por robot3\.k: ' || { echo "$adapter: no signature"; fail=1; }

  "$replay" --classic $opt --clock "$clock" --log second.log second.script
  rc=$?
  [ "$rc" = 0 ] || { echo "$adapter second run: exit $rc"; fail=1; }
  expect '[0-9]* [0-9]*: Есть ли у Вас файл с данными?' 1 second.log "$adapter second run"
  expect "$r3x 135: 0.500" 1 second.log "$adapter second run"
  for f in "${formulas[@]}"; do expect "$f" 1 second.log "$adapter second run"; done
  # Loaded, the slots are taken: nothing was typed into the formula screen.
  expect '[0-9]* [0-9]*: Введите формулу:' 0 second.log "$adapter second run"
done
exit $fail
