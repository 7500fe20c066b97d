#!/usr/bin/env bash
# banqi-play.exe and the mouse under Wine: a click on b1, put into the
# console's input buffer as the console puts its own clicks (banqi-click),
# flips it; at the game's end the console's input mode is as it was.
set -u
play=$1
click=$2
. "$(dirname "$0")/wine.sh"
wine_prefix

pane_start "$work"
status_line() { screen | sed -n 23p | sed 's/ *$//'; }
status_matches() { status_line | grep -Eq -- "$1"; }

# b1's glyph: column 30, row 7 of the play screen, as gotoxy counts.
type_line "BANQI_SEED=1 $(with_appdata "$(windows_path "$click") 30 7 $(windows_path "$play")"); echo \$? >rc"
# The click comes as soon as the game reads the mouse, which may be before
# the first message could be seen: wait only for what the click does.
until_true "the click's flip" status_matches '^先手為'
screen | grep -Eq '   1 [紅黑]翻開ｂ１的' || fail "the click did not flip b1"

# Wine's console holds a lone Esc (see keys_test.cpp): give up to end.
keys g g
until_true "the end" status_matches '認輸，.*按任一鍵結束$'
keys x
until_true "banqi-play.exe to end" test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc") (3: the input mode not given back)"
echo "banqi-play.exe and a click under Wine: ok"
