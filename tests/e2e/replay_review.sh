#!/usr/bin/env bash
# E in banqi-play --replay (tmux, 80 x 25, UTF-8): the engine's choice
# before the move shown, named in words, its score and the played move's
# on the status line, the mark in the move list; Esc stops a review and
# leaves the replay running; E at the deal has no move to review.
set -u
export LC_ALL=C.UTF-8
play=$1
record=$2

. "$(dirname "$0")/tmux.sh"
tmux_start

type_line "clear; $play --replay '$record'; echo \$? >$work/replay.rc"
wait_for '^開局，共 74 步'
screen | grep -q '按 E 評估這步棋' || fail "the help does not name E"
keys e
wait_for '^開局還沒有棋步可評估'

# Move 3, black's flip of e4: the engine's choice is a flip or a move of
# a piece, each with a score, then the flip's own score.
for _ in 1 2 3; do keys Right; done
wait_for '^第3步：'
keys E
wait_for '^第3步前電腦會下：(翻開[ａｂｃｄｅｆｇｈ][１２３４]|.從[ａｂｃｄｅｆｇｈ][１２３４](走到|吃掉)[ａｂｃｄｅｆｇｈ][１２３４].*)（([+-][0-9]+分|[0-9]+步內[勝負])），這步([+-][0-9]+分|[0-9]+步內[勝負])(，是失著|，是大錯)? *$'
line=$(screen | tail -n +2 | grep -m1 '^第3步前')
# The mark the status line gives is the move list's, after the number 3.
case $line in
*是大錯*) mark='??' ;;
*是失著*) mark='?' ;;
*) mark='' ;;
esac
screen | grep -Eq " +3$(printf '%s' "$mark" | sed 's/?/\\?/g') +黑翻開ｅ４的" ||
  fail "move 3 is not marked '$mark' in the move list"

# Esc during a review stops it, and the replay goes on.
for _ in $(seq 17); do keys Right; done
wait_for '^第20步：'
keys E
wait_for '^評估中'
keys Escape
wait_for '^已停止評估'
keys Up
wait_for '^開局，共 74 步'
keys Escape
wait_file "$work/replay.rc"
[ "$(cat "$work/replay.rc")" = 0 ] || fail "the replay ended with $(cat "$work/replay.rc")"
