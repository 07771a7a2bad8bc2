#!/usr/bin/env bash
# The journal of scripted runs, line for line. Its times are the virtual
# clock's on the scripted runs' first day, 2000-01-01: the start, then the
# delays of the run (the animations' frames, the remarks' 1.2 s) up to the
# moment of each event, in whole seconds; the run id is the start time.
#   assignment.keys: the training's spool problem answered right, then the
#     assignment check's result shown twice;
#   training_additions.keys: a wrong sign with its hint and its correction,
#     a second question with three hints, a line that does not compile and
#     the right answers shown at the sixth wrong one; another problem; the
#     check's result with the default data;
#   manipulator_file.first.keys: variant 7 of Иванов И.И., М-21 (typed on
#     Latin keys), its training, r3 = 0.5, the four formulas, the motion
#     and the file ivanov.dat saved;
# then a folder the journal cannot be written in (a read-only folder, and a
# folder of the journal's name, which stops root too): the run is the same
# and says so on stderr once; --no-journal writes none; and talmo2-journal
# makes the teacher's page of the three journals.
set -u
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
summary=$(dirname "$replay")/talmo2-journal
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
header='time;run;adapter;event;surname;group;variant;kind;problem;figure;question;answer;result;hint;seconds;data;formulas;step;omega2;vD;MD;P4M;file'

# run NAME DIR [ARGS]: tests/replay/NAME.keys in DIR, at its clock, as its
# golden screens run it; stderr into DIR/../NAME.err.
run() {
  local name=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  local keys="$here/$name.keys" args=()
  grep -qx '# classic' "$keys" && args+=(--classic)
  (cd "$dir" && "$replay" "${args[@]}" "$@" --clock "$(sed -n 's/^# clock //p' "$keys")" --log ../"$name.log" \
     "$keys" 2>../"$name.err")
}

# check DIR EXPECTED: the journal of DIR is the mark, the header and the
# expected lines, each record ended by CR LF (a line break inside a quoted
# field is LF alone).
check() {
  local file=$1/talmo2-journal.csv what=$1
  [ -f "$file" ] || { echo "$what: no journal"; fail=1; return; }
  local records
  records=$(printf '%s\n' "$2" | awk 'BEGIN{q=0} {n=gsub(/"/,"&"); if (q==0) r++; if (n%2) q=!q} END{print r}')
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] || { echo "$what: no byte-order mark"; fail=1; }
  [ "$(grep -c $'\r$' "$file")" = $((records + 1)) ] || { echo "$what: not every record ends with CR LF"; fail=1; }
  local got
  got=$(tail -c +4 "$file" | tr -d '\r')
  if [ "$got" != "$header"$'\n'"$2" ]; then
    echo "$what: the journal differs:"
    diff <(printf '%s\n' "$header" "$2") <(printf '%s\n' "$got") | head -n 20
    fail=1
  fi
}

run assignment "$work/assignment" || { echo "assignment: exit $?"; fail=1; }
check "$work/assignment" "$(cat <<'EOF'
2000-01-01T10:00:00;20000101-100000;EGA;problem-start;;;;4;катушка на рельсе, правая панель;SpoolFigureB;;;;;;;;;;;;;
2000-01-01T10:00:07;20000101-100000;EGA;answer;;;;;;;1;u*R*sqrt(2)/(R+r);right;;0;;;;;;;;
2000-01-01T10:00:08;20000101-100000;EGA;answer;;;;;;;2;u/(R+r);right;;0;;;;;;;;
2000-01-01T10:00:09;20000101-100000;EGA;answer;;;;;;;3;ω*sqrt(R*R+r*r);right;;0;;;;;;;;
2000-01-01T10:00:10;20000101-100000;EGA;answer;;;;;;;4;ω*R;right;;0;;;;;;;;
2000-01-01T10:00:12;20000101-100000;EGA;answer;;;;;;;5;2*ω*R;right;;0;;;;;;;;
2000-01-01T10:00:13;20000101-100000;EGA;problem-end;;;;;;;;;solved;;13;;;;;;;;
2000-01-01T10:00:14;20000101-100000;EGA;assignment;;;;;;;;;;;;A = 13, B = 9, α = 9.00, β = 20.00, ω1 = 3.00, L1 = 1.44, R1 = 0.90, L2 = 1.62, r2 = 0.45;;;6.058;10.771;;;
2000-01-01T10:00:14;20000101-100000;EGA;assignment;;;;;;;;;;;;A = 13, B = 9, α = 9.00, β = 20.00, ω1 = 3.00, L1 = 1.44, R1 = 0.90, L2 = 1.62, r2 = 0.45;;;6.058;10.771;;;
EOF
)"

run training_additions "$work/additions" || { echo "training_additions: exit $?"; fail=1; }
check "$work/additions" "$(cat <<'EOF'
2000-01-01T09:00:08;20000101-090008;EGA;problem-start;;;;9;катушка на рельсе, правая панель;SpoolFigureC;;;;;;;;;;;;;
2000-01-01T09:00:13;20000101-090008;EGA;answer;;;;;;;1;-u r sqrt2/(R+r);wrong;Проверьте знак ответа.;0;;;;;;;;
2000-01-01T09:00:14;20000101-090008;EGA;answer;;;;;;;1;u r sqrt2/(R+r);right;;1;;;;;;;;
2000-01-01T09:00:15;20000101-090008;EGA;answer;;;;;;;2;u/R;wrong;Ответ должен зависеть от r;0;;;;;;;;
2000-01-01T09:00:16;20000101-090008;EGA;answer;;;;;;;2;u/Rx;compile-error;;1;;;;;;;;
2000-01-01T09:00:16;20000101-090008;EGA;answer;;;;;;;2;u/(2R);wrong;Ответ должен зависеть от r;1;;;;;;;;
2000-01-01T09:00:17;20000101-090008;EGA;answer;;;;;;;2;u/(2R)u;wrong;Ответ должен зависеть от u;2;;;;;;;;
2000-01-01T09:00:19;20000101-090008;EGA;answer;;;;;;;2;u/(2R)u;wrong;Ответ должен зависеть от u;4;;;;;;;;
2000-01-01T09:00:20;20000101-090008;EGA;answer;;;;;;;2;u/(2R)u;wrong;Ответ должен зависеть от u;5;;;;;;;;
2000-01-01T09:00:21;20000101-090008;EGA;answer;;;;;;;2;u/(2R)u;wrong;Ответ должен зависеть от u;6;;;;;;;;
2000-01-01T09:00:22;20000101-090008;EGA;problem-end;;;;;;;;;answer-shown;;14;;;;;;;;
2000-01-01T09:00:22;20000101-090008;EGA;problem-start;;;;22;стержень на ползунах, правая панель;SliderRodFigureB;;;;;;;;;;;;;
2000-01-01T09:00:23;20000101-090008;EGA;answer;;;;;;;1;u/tgβ;right;;0;;;;;;;;
2000-01-01T09:00:24;20000101-090008;EGA;answer;;;;;;;2;u/(b sinβ);right;;0;;;;;;;;
2000-01-01T09:00:26;20000101-090008;EGA;answer;;;;;;;3;ωABb/2;right;;0;;;;;;;;
2000-01-01T09:00:27;20000101-090008;EGA;problem-end;;;;;;;;;solved;;5;;;;;;;;
2000-01-01T09:00:27;20000101-090008;EGA;assignment;;;;;;;;;;;;A = 6, B = 11, α = 9.00, β = 11.00, ω1 = 3.00, L1 = 1.44, R1 = 0.62, L2 = 1.62, r2 = 0.45;;;2.700;0.697;;;
EOF
)"

# |M − D| at τ from the results table's last row: M (0.992, 0.228), D(τ)
# (1, 0.2).
run manipulator_file.first "$work/manipulator" || { echo "manipulator_file.first: exit $?"; fail=1; }
check "$work/manipulator" "$(cat <<'EOF'
2000-01-01T10:00:00;20000101-100000;EGA;problem-start;Иванов И.И.;М-21;7;4;катушка на рельсе, правая панель;SpoolFigureB;;;;;;;;;;;;;
2000-01-01T10:00:07;20000101-100000;EGA;answer;Иванов И.И.;М-21;7;;;;1;u*R*sqrt(2)/(R+r);right;;0;;;;;;;;
2000-01-01T10:00:08;20000101-100000;EGA;answer;Иванов И.И.;М-21;7;;;;2;u/(R+r);right;;0;;;;;;;;
2000-01-01T10:00:10;20000101-100000;EGA;answer;Иванов И.И.;М-21;7;;;;3;ω*sqrt(R*R+r*r);right;;0;;;;;;;;
2000-01-01T10:00:11;20000101-100000;EGA;answer;Иванов И.И.;М-21;7;;;;4;ω*R;right;;0;;;;;;;;
2000-01-01T10:00:12;20000101-100000;EGA;answer;Иванов И.И.;М-21;7;;;;5;2*ω*R;right;;0;;;;;;;;
2000-01-01T10:00:13;20000101-100000;EGA;problem-end;Иванов И.И.;М-21;7;;;;;;solved;;13;;;;;;;;
2000-01-01T10:00:15;20000101-100000;EGA;typical-run;Иванов И.И.;М-21;7;;;;;;completed;;;r1 = 0.953, r2 = 0.847, r3 = 0.500, φ1(0) = 0.900, φ2(0) = 3.370, φ3(0) = 2.870, xM(0) = -1.113, yM(0) = 0.800, xD(0) = -0.748, yD(0) = -0.500, xD(τ) = 1.000, yD(τ) = 0.200, βx = 1.000, βy = 1.000, δ = 0.022, τ = 1.200;"ω1z=-(vMxcosφ2+vMysinφ2)/(2r1cos(φ2-φ1))
ω2z=(vMycosφ1-vMxsinφ1)/(r2cos(φ2-φ1))
ω3z=-r1ω1zcosφ1/(r3cosφ3)
vCx=-r1ω1zsinφ1-r3ω3zsinφ3";;;;0.0290;1.9009;
2000-01-01T10:00:25;20000101-100000;EGA;file-saved;Иванов И.И.;М-21;7;;;;;;;;;;;;;;;;ivanov.dat
EOF
)"

# A journal that cannot be written: the same log as with one, one line on
# stderr, and nothing in its place.
blocked() {  # WHAT
  cmp -s "$work/kept.log" "$work/assignment.log" || { echo "$1: the run differs"; fail=1; }
  [ "$(grep -c 'the journal talmo2-journal.csv cannot be written' "$work/assignment.err")" = 1 ] ||
    { echo "$1: not said once on stderr:"; cat "$work/assignment.err"; fail=1; }
}
cp "$work/assignment.log" "$work/kept.log"
mkdir -p "$work/blocked/talmo2-journal.csv"
run assignment "$work/blocked" || { echo "blocked: exit $?"; fail=1; }
blocked "a folder of the journal's name"
[ -z "$(ls -A "$work/blocked/talmo2-journal.csv")" ] || { echo "blocked: written into the folder"; fail=1; }
if [ "$(id -u)" != 0 ]; then
  mkdir -p "$work/readonly"
  chmod a-w "$work/readonly"
  run assignment "$work/readonly" || { echo "read-only: exit $?"; fail=1; }
  blocked "a read-only folder"
fi
run assignment "$work/none" --no-journal || { echo "--no-journal: exit $?"; fail=1; }
[ ! -e "$work/none/talmo2-journal.csv" ] || { echo "--no-journal: a journal written"; fail=1; }
[ ! -s "$work/assignment.err" ] || { echo "--no-journal: stderr"; cat "$work/assignment.err"; fail=1; }

# The teacher's page of the three journals, and one that cannot be read
# named on stderr and left out.
"$summary" "$work/assignment/talmo2-journal.csv" "$work/additions/talmo2-journal.csv" \
  "$work/manipulator/talmo2-journal.csv" >"$work/summary.html" || { echo "talmo2-journal: exit $?"; fail=1; }
page() {
  grep -qF -- "$1" "$work/summary.html" || { echo "the summary lacks: $1"; fail=1; }
}
page '<h2>Студент не назван</h2>'
page '<h2>Иванов И.И., гр. М-21</h2>'
page 'Вопрос 1: первый ответ <code>-u r sqrt2/(R+r)</code> — <span class="wrong">неверно</span> (0 с); ответов: 2; верный ответ <code>u r sqrt2/(R+r)</code>'
page 'ответов: 6, не скомпилированных: 1<br><span class="note">подсказка: Ответ должен зависеть от r</span><br><span class="note">подсказка: Ответ должен зависеть от u</span>'
page '<td class="wrong">показаны ответы</td><td>14</td>'
page '<td class="right">рассчитано до конца</td><td>0.0290</td><td>1.9009</td>'
page '<td>сохранён</td><td>ivanov.dat</td>'
"$summary" "$work/missing.csv" "$work/assignment/talmo2-journal.csv" >"$work/partial.html" 2>"$work/summary.err"
[ $? = 1 ] || { echo "talmo2-journal: an unreadable file is not exit 1"; fail=1; }
grep -q 'cannot read .*missing.csv' "$work/summary.err" || { echo "talmo2-journal: the unreadable file not named"; fail=1; }
grep -q '<td>6.058</td><td>10.771</td>' "$work/partial.html" || { echo "talmo2-journal: the readable file left out"; fail=1; }
exit $fail
