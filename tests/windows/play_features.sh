#!/usr/bin/env bash
# banqi-play.exe's hidden pieces, take-back, hint and the player's record
# under Wine, in a game for two from a fixed deal. Wine's console places
# the board's cells its own way, so the test reads what lies left and right
# of the board: the hidden pieces with the chances, the move list, and the
# status line.
set -u
play=$1
. "$(dirname "$0")/wine.sh"
wine_prefix

pane_start "$work"
status_line() { screen | sed -n 23p | sed 's/ *$//'; }
status_matches() { status_line | grep -Eq -- "$1"; }
# The hidden pieces: what rows 5-12 hold left of the board.
panel() { screen | sed -n 5,12p | sed -E 's/ *(　|[１２３４]│).*//'; }
panel_is() { [ "$(panel)" = "$1" ]; }
listed() { screen | grep -Eq '   1 [紅黑]'; }

dealt='未翻開的棋子
帥1 仕2 相2 硨2
傌2 炮2 兵5
將1 士2 象2 車2
馬2 包2 卒5

下一顆翻出
紅 50%  黑 50%'

type_line "BANQI_SEED=1 $(with_appdata "$(windows_path "$play")"); echo \$? >rc"
until_true "the first message" status_matches '^先手請翻開一顆棋子'
until_true "the whole set face down: $(panel)" panel_is "$dealt"

# A hint before the first flip is a flip; nothing is played.
keys h
until_true "a hint" status_matches '^提示：翻開[ａ-ｈ][１-４]$'
listed && fail "the hint was played"
panel_is "$dealt" || fail "the hint turned a piece: $(panel)"

# A flip counts its piece out of its kind, and the chances follow: 15 of
# one side and 16 of the other face down.
keys Space
until_true "the first flip" status_matches '^先手為'
until_true "the flipped piece counted out" listed
[ "$(panel | sed -n 2,5p | grep -o '[0-9]' | awk '{ n += $1 } END { print n }')" = 31 ] ||
  fail "not 31 pieces face down after the flip: $(panel)"
panel | grep -Eq '^紅 (48|52)%  黑 (52|48)%$' || fail "chances after the first flip: $(panel)"

# Take-back lays it face down again.
keys u
until_true "the take-back" status_matches '^已悔棋$'
until_true "the whole set face down again: $(panel)" panel_is "$dealt"
listed && fail "the move list still holds the flip"

# Wine's console holds a lone Esc (see keys_test.cpp): give up to end.
keys Space
until_true "the first flip again" status_matches '^先手為'
keys g g
until_true "the end" status_matches '認輸，.*勝。悔棋 1 次。按任一鍵結束$'
# The game counts in the player's record, in this test's own APPDATA.
until_true "the player's record" eval 'screen | sed -n 22p | grep -Eq "^雙人對局：紅[01]勝 黑[01]勝 0和"'
keys x
until_true "banqi-play.exe to end" test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc")"
grep -Eqx 'two-players [01] 0 [01]' "$work/appdata/banqi/stats" ||
  fail "the record file: $(cat "$work/appdata/banqi/stats")"
echo "banqi-play.exe's panel, take-back and hint under Wine: ok"
