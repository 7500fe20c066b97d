#!/usr/bin/env bash
# banqi-play.exe's play screen under Wine on consoles whose code page is
# not 950: 437 and 65001 (chcp) in English, 936 in Simplified Chinese (the
# user's UI language follows the locale). Wine's console places the wide
# characters its own way, so the screen is read line by line with the
# spaces and the frame's fills taken out: the title, the column labels and
# the board face down must be there whole, the language's first message on
# the status line, and nothing the program does not write (mojibake, "?"),
# in English no Chinese character; so too after a piece is flipped and as
# the side to move gives up.
set -u
play=$1
. "$(dirname "$0")/wine.sh"
wine_prefix

status_line() { screen | sed -n 23p | sed 's/ *$//'; }
# The screen's lines with no spaces, and each run of rules one rule.
unfilled() { screen | sed 's/[ 　]//g; s/──*/─/g'; }
# ASCII but "?" (save the one that ends an English question), the arrows,
# box drawing, ● and the wide characters.
only_written() {
  ! screen | sed 's/\([a-z]\)? /\1 /g' | grep -qP '[^\x{20}-\x{3E}\x{40}-\x{7E}\x{2190}-\x{2193}\x{2500}-\x{257F}\x{25CF}\x{2E80}-\x{FFEF}]'
}

# board_whole TITLE: the screen shows the title, the labels and the board
# face down (with whatever stands beside them).
board_whole() {
  local lines w
  lines=$(unfilled)
  for w in "$1" ａｂｃｄｅｆｇｈ ┌─┬─┬─┬─┬─┬─┬─┬─┐ １│●│●│●│●│●│●│●│●│ ├─┼─┼─┼─┼─┼─┼─┼─┤ \
           ２│●│●│●│●│●│●│●│●│ ３│●│●│●│●│●│●│●│●│ ４│●│●│●│●│●│●│●│●│ └─┴─┴─┴─┴─┴─┴─┴─┘; do
    grep -qF -- "$w" <<<"$lines" || return 1
  done
}

# Chinese characters, which an English screen shows none of.
no_chinese() { [ "$1" != en ] || ! screen | grep -qP '[\x{3001}-\x{303F}\x{3400}-\x{9FFF}]'; }

# on_console NAME LANGUAGE COMMAND: banqi-play.exe as COMMAND runs in the
# pane, in LANGUAGE (en or zh_CN).
on_console() {
  local first title opening
  if [ "$2" = en ]; then
    title=Darkchess opening="The first player flips a piece"
  else
    title=暗棋 opening=先手请翻开一颗棋子
  fi
  rm -f "$work/rc"
  type_line "clear; $3; echo \$? >rc"
  until_true "$1: the first message" eval 'status_line | grep -q "^$opening"'
  # Wine's console may bring the lines to the terminal in any order.
  until_true "$1: the title, the labels and the board whole" board_whole "$title"
  only_written || fail "$1: a character the program does not write"
  no_chinese "$2" || fail "$1: Chinese on the English screen"
  # A flip, then G twice: the side to move gives up and the game is over.
  # (Esc cannot be pressed here: Wine's console holds a lone escape byte.)
  local key
  for key in Space G G; do
    first=$(status_line)
    keys $key
    until_true "$1: the message after $key" eval '[ "$(status_line)" != "$first" ]'
    only_written || fail "$1: after $key, a character the program does not write"
    no_chinese "$2" || fail "$1: after $key, Chinese on the English screen"
  done
  keys Space
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = 0 ] || fail "$1: exit status $(cat "$work/rc")"
}

pane_start "$work" en_US.UTF-8
on_console cp437 en "$(with_appdata "$(windows_path "$play")")"
on_console cp65001 en "$(with_appdata "chcp 65001 >nul & $(windows_path "$play")")"
pane_start "$work" zh_CN.UTF-8
on_console cp936 zh_CN "$(with_appdata "$(windows_path "$play")")"
# A mistake on the same console: its line on standard error in Simplified
# Chinese, whole (written as UTF-16, not in the code page's bytes).
rm -f "$work/rc"
type_line "clear; $(with_appdata "$(windows_path "$play") --level 9"); echo \$? >rc"
wait_file "$work/rc"
until_true "cp936: the mistake on standard error" eval 'unfilled | grep -qF "等级必须是1到5的数字，不是“9”（请看banqi-play--help）"'
echo "banqi-play.exe's screen under Wine: English on code pages 437 and 65001, Simplified Chinese on 936: ok"
