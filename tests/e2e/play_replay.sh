#!/usr/bin/env bash
# banqi-play --replay and the player's record in a real terminal (tmux,
# 80 x 25, UTF-8). A recorded game is stepped through: the screen at a
# move is the same however it was reached or after a resize, the status
# line tells the move and at the end how the game ended, Space shows every
# piece face up and back. Then finished games are counted: the end shows the record against
# that opponent, --stats prints it all, and a record file that cannot be
# read is left as it is and the game not counted.
set -u
export LC_ALL=C.UTF-8
play=$1
record=$2
plies=74  # in $record, which red wins when black has no pieces left

. "$(dirname "$0")/tmux.sh"
tmux_start
data=$work/data  # the pane's XDG_DATA_HOME
stats_file=$data/banqi/stats

status_is() { wait_for "^$1 *\$"; }

# at PLY: waits for the status line of the position after PLY moves and
# keeps the whole screen, colours and all, in $work/at-PLY.NAME. White and
# the default foreground are one: blanks drawn in either look the same.
at() {
  if [ "$1" = 0 ]; then wait_for "^開局，共 $plies 步"; else wait_for "^第$1步："; fi
  screen -e | sed 's/\x1b\[3[79]m//g' >"$work/at-$1.$2"
}
same() { cmp -s "$work/at-$1.$2" "$work/at-$1.$3" || { diff "$work/at-$1.$2" "$work/at-$1.$3" >&2; fail "move $1: $2 and $3 differ"; }; }
rights() { for _ in $(seq "$1"); do keys Right; done; }
lefts() { for _ in $(seq "$1"); do keys Left; done; }

type_line "clear; $play --replay '$record'; echo \$? >$work/replay.rc"
at 0 start
screen | grep -q '^紅方：Player  *黑方：banqi-engine level 2 ' || fail "the players are not shown"

# Each position the same forward from the start and backward from the end.
for ply in 1 3 40; do
  keys Up
  at 0 up
  rights "$ply"
  at "$ply" forward
  keys Down
  at $plies end
  lefts $((plies - ply))
  at "$ply" backward
  same "$ply" forward backward
done
same 0 start up
keys Up
rights 3
status_is '第3步：黑方翻開ｅ４的象'

# Face up and back: the position stays, the move is still told.
keys Space
wait_for '１│ 仕│ 相│ 車│ 硨│ 炮│ 車│ 卒│ 傌│'  # row 1 of the Deal tag
screen | sed -n 7,13p | grep -q '●' && fail "a piece still face down"
status_is '第3步：黑方翻開ｅ４的象'
keys Space
wait_for '１│ ● │ ● │ ● │ ● │ ● │ ● │ ● │ 傌│'
at 3 back
same 3 forward back

# A resize draws the whole screen again as it stood.
t resize-window -t e2e -x 70 -y 20
wait_for '^視窗太小'
t resize-window -t e2e -x 80 -y 25
at 3 resized
same 3 forward resized

# The end tells how the game ended; other keys are refused.
keys Down
status_is "第${plies}步：紅方的硨從ｄ１吃掉ｅ１的車　黑方沒有棋子了，紅方勝。"
# Every piece has been flipped: the hidden panel has no chances to give.
screen | sed -n 11p | grep -q '^下一顆翻出  ' && screen | sed -n 12p | grep -q '^沒有未翻開的棋子  ' ||
  fail "after the last flip the hidden panel says: $(screen | sed -n 11,12p)"
keys x
status_is '無效的按鍵'
keys Escape
wait_file "$work/replay.rc"
[ "$(cat "$work/replay.rc")" = 0 ] || fail "replay: exit status $(cat "$work/replay.rc")"
screen | grep -q '[暗棋●]' && fail "the replay's screen was left behind"

# stats: --stats as the tally should read, in UTF-8 (standard output is a pipe).
stats() { XDG_DATA_HOME=$data "$play" --stats 2>"$work/stats.err"; }
[ "$(stats)" = "你對第1級：0勝0和0負
你對第2級：0勝0和0負
你對第3級：0勝0和0負
你對第4級：0勝0和0負
你對第5級：0勝0和0負
雙人對局：紅0勝 黑0勝 0和" ] || fail "--stats with no games: $(stats)"

# give_up NAME TOLD ARGS...: a game from a fixed deal whose first flip (a1)
# shows black's general, given up by the side to move next once the status
# line tells TOLD: red in a game for two, the person (black) once the
# computer (red) has replied. Keys typed while the computer thinks are
# dropped, so they wait until its move is told.
give_up() {
  local name=$1 told=$2
  shift 2
  type_line "clear; BANQI_SEED=1 $play $*; echo \$? >$work/$name.rc"
  wait_for '^先手請翻開一顆棋子'
  keys Space
  wait_for "$told"
  keys g g
  wait_for '認輸，'
}
# ended NAME: any key ends the program.
ended() {
  keys x
  wait_file "$work/$1.rc"
  [ "$(cat "$work/$1.rc")" = 0 ] || fail "$1: exit status $(cat "$work/$1.rc")"
}
tally_line() { wait_for "^$1 *\$"; }

give_up pair '^先手為黑方'
tally_line '雙人對局：紅0勝 黑1勝 0和'
ended pair
give_up versus '^電腦(翻開|的)' --level 1
tally_line '你對第1級：0勝0和1負'
ended versus
give_up pair2 '^先手為黑方'
tally_line '雙人對局：紅0勝 黑2勝 0和'
ended pair2
stats | grep -qx '你對第1級：0勝0和1負' || fail "--stats: $(stats)"
stats | grep -qx '雙人對局：紅0勝 黑2勝 0和' || fail "--stats: $(stats)"

# --no-save leaves the disk untouched: no record of the game, no count.
cp "$stats_file" "$work/counted"
find "$data" -type f | sort >"$work/files"
give_up nosave '^先手為黑方' --no-save
ended nosave
cmp -s "$stats_file" "$work/counted" || fail "--no-save: the game was counted"
find "$data" -type f | sort | cmp -s - "$work/files" || fail "--no-save: a file was made: $(find "$data" -type f)"

# A record file spoilt: the game is not counted and the file kept.
printf 'level-1 0 0 1\nlevel-2 a lot\n' >"$stats_file"
cp "$stats_file" "$work/spoilt"
give_up spoilt '^先手為黑方'
tally_line '戰績檔案有誤，這局沒有計入（詳見 banqi-play --stats）'
ended spoilt
cmp -s "$stats_file" "$work/spoilt" || fail "the spoilt record was overwritten"
XDG_DATA_HOME=$data "$play" --stats >"$work/out" 2>"$work/stats.err"
[ $? = 2 ] || fail "--stats on a spoilt record: not exit status 2"
[ -s "$work/out" ] && fail "--stats on a spoilt record wrote: $(cat "$work/out")"
grep -qx "banqi-play: $stats_file:2: 'level-2' needs three counts of games" "$work/stats.err" ||
  fail "--stats on a spoilt record: $(cat "$work/stats.err")"

echo "play_replay: ok"
