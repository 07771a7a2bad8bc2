#!/usr/bin/env bash
# The demonstration of the typical calculation as a student goes through it,
# on both adapters: from the main menu to "Знакомство с заданием", the
# simulation's progress bar, the animation after a key, yes to the graphs
# and each of the four in turn, yes to the results and their table, then
# back to the typical-calculation menu and out through the main menu.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/demonstration.keys" demo.script
fail=0
for adapter in ega hercules; do
  flag=""
  [ "$adapter" = hercules ] && flag=--hercules
  "$replay" --classic $flag --log "$adapter.log" --shots "$adapter" demo.script
  rc=$?
  log=$adapter.log
  [ "$rc" = 0 ] || { echo "$adapter: exit $rc"; fail=1; }
  has() {  # has COUNT PATTERN: exactly COUNT log lines match
    local n
    n=$(grep -c -- "$2" "$log")
    [ "$n" = "$1" ] || { echo "$adapter: $n lines of '$2', expected $1"; fail=1; }
  }
  has 1 '^text .*: Пожалуйста, немного подождите$'
  has 1 '^text .*: Нажмите какую-либо клавишу$'
  has 1 '^text .*: Хотите ли Вы строить графики?$'
  for q in ω1z ω2z ω3z vCx; do has 1 "^text .*: График зависимости $q(t)\. Вариант 31\$"; done
  has 1 '^text .*: Интересуют ли Вас численные результаты?$'
  has 1 '^text .*: Численные результаты моделирования$'
  # The table's last row: t = 1.2 and vCx of frame 160 at the right edge.
  has 1 '^text 9 226: 1.200$'
  has 1 '^text 591 226: -0.863$'
  has 2 '^text .*Уважаемый коллега'
  has 2 '^text .*: Обучающая система TALMO2$'
  if [ "$adapter" = ega ]; then has 160 '^delay 60$'; else has 0 '^delay 60$'; fi
  [ "$(grep -c '^key' "$log")" = 21 ] || { echo "$adapter: $(grep -c '^key' "$log") key waits, expected 21"; fail=1; }
  tail -n 1 "$log" | grep -q '^exit 0$' || { echo "$adapter: no 'exit 0' at the end"; fail=1; }
done
exit $fail
