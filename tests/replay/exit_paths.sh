#!/usr/bin/env bash
# The program's ways out as a user meets them: a normal end plays nothing;
# Ctrl-Break shows the farewell picture, closes graphics, then sounds the
# alarm and ends with code 5; a script that runs dry ends with 100; a bad key
# name or a file that is no script is refused before the program starts.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0

run() {  # run NAME SCRIPT-TEXT -> sets rc, log in $work/NAME.log
  printf '%s\n' "$2" > "$1.script"
  "$replay" --classic --log "$1.log" --shots "$1.shots" "$1.script" >"$1.out" 2>"$1.err"
  rc=$?
}

# Walk the program to its end: with menus, "Завершение работы" (Right Right
# Enter from the main menu); before that any key ends it.
end_keys=$(cat "$here/end_of_work.keys" 2>/dev/null || echo Enter)

run normal "$end_keys"
[ "$rc" = 0 ] || { echo "normal end: exit $rc"; fail=1; }
grep -q '^tone' normal.log && { echo "normal end sounded a tone"; fail=1; }
grep -q '^exit 0$' normal.log || { echo "normal end: no 'exit 0' line"; fail=1; }

run brk "$(cat "$here/exit_paths.break.keys")"
[ "$rc" = 5 ] || { echo "Ctrl-Break: exit $rc"; fail=1; }
expected="delay 200
tone 2000
delay 200
tone 1000
delay 200
tone 500
delay 200
tone 1000
delay 200
notone
delay 400"
alarm=$(grep -E '^(tone|notone|delay)' brk.log)
want="$expected
${expected#delay 200
}
${expected#delay 200
}
delay 1000"
[ "$alarm" = "$want" ] || { echo "Ctrl-Break alarm differs:"; diff <(echo "$want") <(echo "$alarm"); fail=1; }
tail -n 1 brk.log | grep -q '^exit 5$' || { echo "Ctrl-Break: no 'exit 5' at the end"; fail=1; }

run dry "$(cat "$here/exit_paths.dry.keys")"
[ "$rc" = 100 ] || { echo "empty script: exit $rc"; fail=1; }

printf 'Enter NoSuchKey\n' > bad.script
"$replay" --classic bad.script >/dev/null 2>bad.err
rc=$?
[ "$rc" = 2 ] || { echo "bad key name: exit $rc"; fail=1; }
[ -s bad.err ] || { echo "bad key name: no message"; fail=1; }

# What is not a script file is refused with a message, without waiting on it
# (a FIFO with no writer, an endless device) and without reading it whole.
mkdir folder.script
mkfifo fifo.script
truncate -s 64M big.script && printf 'Enter' >> big.script
for script in folder.script fifo.script /dev/zero big.script; do
  timeout 20 "$replay" --classic "$script" >/dev/null 2>unreadable.err
  rc=$?
  [ "$rc" = 2 ] || { echo "$script: exit $rc"; fail=1; }
  grep -q "an unreadable script" unreadable.err || { echo "$script: no message"; cat unreadable.err; fail=1; }
done

# A control byte in a bad key name reaches the terminal escaped.
printf 'Enter Bad\033[2J\n' > escape.script
"$replay" --classic escape.script >/dev/null 2>escape.err
grep -q 'unknown key name "Bad\\x1B\[2J"' escape.err || { echo "key name not escaped:"; cat -v escape.err; fail=1; }

exit $fail
