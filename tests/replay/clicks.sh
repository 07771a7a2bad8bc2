#!/usr/bin/env bash
# The demonstration by the mouse alone, on both adapters: clicks on the
# menus' buttons, anywhere at the waits for any key, and the key bar's
# entry at the yes/no questions; what the key bar says at every key wait,
# and the screens the clicks lead to.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
menu='←→↑↓ выбор · Enter — выполнить · F1 — помощь'
any='любая клавиша — дальше'
help="$any · F1 — помощь"
# The bar at key waits 1 to 13: the main menu (three answers: a click
# beside the buttons and a right click send nothing), the typical
# calculation's menu, the animation's key, its question (F1 is off there),
# the menu of graphs and two graphs, the question of the results, the
# table, the typical calculation's menu and the main menu again.
expected=("$menu" "$menu" "$any" 'Д или Enter — да · Н — нет' "$menu" "$help" "$menu" "$help" "$menu"
          'Д или Enter — да · Н — нет · F1 — помощь' "$help" "$menu" "$menu")
fail=0
for adapter in ega hercules; do
  flag=""
  [ "$adapter" = hercules ] && flag=--hercules
  "$replay" --classic $flag --log "$adapter.log" "$here/clicks.keys" > /dev/null
  rc=$?
  log=$adapter.log
  [ "$rc" = 0 ] || { echo "$adapter: exit $rc"; fail=1; }
  mapfile -t bars < <(awk '/^bar: /{bar = substr($0, 6)} /^key /{print bar}' "$log")
  [ "${#bars[@]}" = "${#expected[@]}" ] || { echo "$adapter: ${#bars[@]} key waits, expected ${#expected[@]}"; fail=1; }
  for i in "${!expected[@]}"; do
    [ "${bars[$i]-}" = "${expected[$i]}" ] || { echo "$adapter: key wait $((i + 1)) has the bar '${bars[$i]-}', expected '${expected[$i]}'"; fail=1; }
  done
  # A bar line only where the bar changes.
  [ "$(grep -c '^bar: ' "$log")" = 11 ] || { echo "$adapter: $(grep -c '^bar: ' "$log") bar lines, expected 11"; fail=1; }
  has() {  # has COUNT PATTERN: exactly COUNT log lines match
    local n
    n=$(grep -c -- "$2" "$log")
    [ "$n" = "$1" ] || { echo "$adapter: $n lines of '$2', expected $1"; fail=1; }
  }
  has 1 '^text .*: Пожалуйста, немного подождите$'
  has 1 '^text .*: Хотите ли Вы строить графики?$'
  for q in ω1z vCx; do has 1 "^text .*: График зависимости $q(t)\. Вариант 31\$"; done
  for q in ω2z ω3z; do has 0 "^text .*: График зависимости $q(t)"; done
  has 1 '^text .*: Численные результаты моделирования$'
  has 2 '^text .*: Обучающая система TALMO2$'
  # Every clicked button plays its press, a quarter of a second: two in the
  # main menu, two in the typical calculation's, three in the menu of graphs.
  has 7 '^delay 250$'
  tail -n 1 "$log" | grep -q '^exit 0$' || { echo "$adapter: no 'exit 0' at the end"; fail=1; }
done
exit $fail
