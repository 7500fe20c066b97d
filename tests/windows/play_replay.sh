#!/usr/bin/env bash
# banqi-play.exe --replay under Wine: a recorded game stepped on, to its
# end and back to the deal, each move told on the status line and the move
# list following; Space shows the face-down pieces. Wine's console places
# the board's cells its own way, so the test reads the status line, what
# lies right of the board and how many pieces the board's rows show.
set -u
play=$1
record=$2
. "$(dirname "$0")/wine.sh"
wine_prefix

cp "$record" "$work/game.banqi"
pane_start "$work"
status_line() { screen | sed -n 23p | sed 's/ *$//'; }
status_is() { [ "$(status_line)" = "$1" ]; }
newest() { screen | grep -Eo '^.* [0-9]+ [紅黑][^ ]+' | tail -1 | grep -Eo '[0-9]+ [紅黑][^ ]+$'; }
# The pieces shown face up, from the row labels on.
shown() { screen | sed -nE 's/^.*[１２３４]│//p' | grep -o '[帥仕相硨傌炮兵將士象車馬包卒]' | wc -l; }

type_line "wine '$play' --replay game.banqi; echo \$? >rc"
until_true "the deal" status_is '開局，共 74 步'
keys Right Right Right
until_true "the third move" status_is '第3步：黑方翻開ｅ４的象'
until_true "the move list at the third move" eval '[ "$(newest)" = "3 黑翻開ｅ４的象" ]'
until_true "3 pieces face up after three flips" eval '[ "$(shown)" = 3 ]'
keys Space
until_true "every piece face up" eval '[ "$(shown)" = 32 ]'
keys Space
until_true "the pieces as they lay" eval '[ "$(shown)" = 3 ]'
keys Down
until_true "the end" status_is '第74步：紅方的硨從ｄ１吃掉ｅ１的車　黑方沒有棋子了，紅方勝。'
until_true "the move list at the end" eval '[ "$(newest)" = "74 紅硨ｄ１吃ｅ１車" ]'
keys Left
until_true "a move back" status_is '第73步：黑方的車從ｆ１走到ｅ１'
keys Up
until_true "the deal again" status_is '開局，共 74 步'
# Esc cannot be pressed here (Wine's console holds a lone escape byte): the
# pane's end ends the program.
echo "banqi-play.exe --replay under Wine: ok"
