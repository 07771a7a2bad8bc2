#!/usr/bin/env bash
# Through both menus as a user goes: Esc does not leave the main menu; the
# typical calculation and back ("Завершение работы" there returns to the main
# menu); Esc in the typical-calculation menu stays too; the end of work from
# the main menu ends with code 0 after the farewell picture.
set -u
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > menus.script <<'KEYS'
Esc            # main menu: stays, item 1 highlighted again
Right Enter    # typical calculation
Esc            # stays
Left Enter     # its "Завершение работы": back to the main menu
Right Enter    # end of work (the main menu remembers item 2; Right is item 3)
KEYS
"$replay" --log menus.log --shots shots menus.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
# The main menu is drawn twice (at start and after the typical calculation),
# the typical-calculation menu once.
n_main=$(grep -c '^text Обучающая^6система^7^bTALMO2$' menus.log)
n_calc=$(grep -c '^text ^bЗ^D^1наком^1ство с заданием$' menus.log)
[ "$n_main" = 2 ] || { echo "main menu drawn $n_main times"; fail=1; }
[ "$n_calc" -ge 1 ] || { echo "typical-calculation menu not drawn"; fail=1; }
[ "$(grep -c '^key' menus.log)" = 8 ] || { echo "expected 8 key waits"; grep '^key' menus.log; fail=1; }
tail -n 2 menus.log | head -n 1 | grep -q '^delay 200$' || { echo "no farewell pause before the end"; fail=1; }
[ -f shots/0009.png ] || { echo "missing the closing shot"; fail=1; }
exit $fail
