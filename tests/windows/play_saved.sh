#!/usr/bin/env bash
# banqi-play.exe under Wine keeps its game in %APPDATA%\banqi\games as it
# goes: killed between moves, it is resumed with --resume as it stood, and
# saved on to its end. APPDATA is the test's own folder (Wine sets the
# variable itself for a program it starts, so cmd sets it in between).
set -u
play=$1
. "$(dirname "$0")/wine.sh"
wine_prefix

pane_start "$work"
mkdir "$work/appdata"
games=$work/appdata/banqi/games
# run ARGS...: banqi-play.exe with the test's APPDATA.
run() {
  rm -f "$work/rc"
  type_line "clear; BANQI_SEED=1 $(with_appdata "$(windows_path "$play") $*"); echo \$? >rc"
}
status_line() { screen | sed -n 23p | sed 's/ *$//'; }
status_matches() { status_line | grep -Eq -- "$1"; }
# The hidden pieces left of the board, and the move list right of it.
panel() { screen | sed -n 5,12p | sed -E 's/ *(　|[１２３４]│).*//'; }
moves() { screen | grep -Eo '   [0-9] [紅黑].*'; }
listed() { screen | grep -Eq "   $1 [紅黑]"; }
# saved PATTERN: whether the game's file has a line that matches.
saved() { grep -Eq -- "$1" "$games"/*.banqi 2>/dev/null; }

run
until_true "the first message" status_matches '^先手請翻開一顆棋子'
keys Space
until_true "the first flip" listed 1
keys Right Space
until_true "the second flip" listed 2
until_true "the record of two flips" saved '^1\. a1\(.\) b1\(.\) \*$'
before_panel=$(panel)
before_moves=$(moves)
pkill -KILL -t "$(t display-message -p -t wine '#{pane_tty}' | sed 's,/dev/,,')" -f '^Z:.*banqi-play\.exe$' ||
  fail "no banqi-play.exe to kill"
until_true "banqi-play.exe to end" test -e "$work/rc"

run --resume
until_true "the resumed game" status_matches '^繼續未下完的棋局$'
until_true "the hidden pieces as they were: $(panel)" eval '[ "$(panel)" = "$before_panel" ]'
[ "$(moves)" = "$before_moves" ] || fail "the move list was: $before_moves"
keys g g
until_true "the end" status_matches '認輸'
until_true "the end saved" saved '^\[Termination "gave up"\]$'
keys x
until_true "banqi-play.exe to end" test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc")"
[ "$(ls "$games" | wc -l)" = 1 ] || fail "more than one game file: $(ls "$games")"
echo "banqi-play.exe saved, killed and resumed under Wine: ok"
