#!/usr/bin/env bash
# The typical calculation's report as the student leaves it in the folder.
# First run (k3_student): variant 7 from its own starting data, the report
# under the typed name ivanov, the data saved as ivanov.dat. Second run
# (k3_dead_position): the same variant loaded from ivanov.dat and run past
# a dead position; the report is named after the file at once and replaces
# the first, and ivanov.dat stays byte for byte as it was. Both adapters.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
clock=$(sed -n 's/^# clock //p' "$here/k3_student.keys")

fail=0
check() { "$@" || { echo "$adapter: failed: $*"; fail=1; }; }
whole_page() { [ "$(tail -c 8 "$1")" = "</html>" ]; }
absent() { ! grep -q "$1" "$2"; }
for adapter in ega hercules; do
  opt=; [ "$adapter" = hercules ] && opt=--hercules
  rm -f ivanov.dat ivanov-k3.html ivanov-k3.csv
  "$replay" $opt --clock "$clock" --log first.log "$here/k3_student.keys"
  check [ $? = 0 ]
  check whole_page ivanov-k3.html
  check grep -q '<td>Иванов И.И.</td>' ivanov-k3.html
  # The header and the 161 frames.
  check [ "$(wc -l < ivanov-k3.csv)" = 162 ]
  check grep -q '^k,t,phi1,phi2,phi3,xM,yM,vMx,vMy,xD,yD,xP4,yP4,omega1z,omega2z,omega3z,vCx$' ivanov-k3.csv
  check absent 'особое положение' ivanov-k3.html
  cp ivanov.dat saved.dat

  "$replay" $opt --clock "$clock" --log second.log "$here/k3_dead_position.keys"
  check [ $? = 0 ]
  check cmp -s ivanov.dat saved.dat
  check whole_page ivanov-k3.html
  check grep -q 'При t ~ 0.26 с манипулятор проходит особое положение' ivanov-k3.html
  check grep -q 'Отчёт записан в файл "ivanov-k3.html"' second.log
done
exit $fail
