#!/usr/bin/env bash
# F1 in the main menu opens the consultant; every page in turn (a key after
# each moves the highlight to the next item), the way out with its closing
# text, and the main menu is back exactly as it was.
set -u
replay=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/consultant.keys" help.script
"$replay" --classic --log help.log --shots shots help.script
rc=$?
fail=0
[ "$rc" = 0 ] || { echo "exit $rc"; fail=1; }
# Shot 1 is the main menu before F1; shot 22 the main menu after the
# consultant closed (1 + 9 * 2 + 2 key waits before it).
cmp -s shots/0001.png shots/0022.png || { echo "main menu differs after the consultant"; fail=1; }
grep -q '^text [0-9]* [0-9]*: .*Успехов Вам!' help.log || { echo "no closing text"; fail=1; }
# The consultant's menu: its last item, at the foot of the panel.
[ "$(grep -c '^text 44 305: Выход из подсистемы$' help.log)" -ge 1 ] || { echo "no consultant menu"; fail=1; }
exit $fail
