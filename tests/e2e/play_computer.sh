#!/usr/bin/env bash
# banqi-play against the computer in a real terminal (tmux, 80 x 25,
# UTF-8), from a fixed deal. A test tool plays the person's side and reads
# the screen back after each of the computer's moves: the status line
# saying the move in words, every cell, the captured pieces and the turn
# line naming both sides. A game against level 1 is played to its end,
# with a draw offered when the computer is far ahead and declined; then,
# against level 5, keys pressed while it thinks are dropped, a resize
# while it thinks leaves a whole screen, and Ctrl-C while it thinks leaves
# the terminal as it was; Esc, T and G stop its search and ask at once;
# and a resize while it thinks is drawn before its search returns. BANQI_TEST_SEED picks another deal (default 1).
set -u
export LC_ALL=C.UTF-8
play=$1
referee=$2
seed=${BANQI_TEST_SEED:-1}

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/cursor.sh"
tmux_start

# start NAME ARGS...: runs banqi-play on the fixed deal, its game kept in
# a folder of its own, and waits for its first message, or the computer's
# first thought.
start() {
  name=$1
  shift
  t send-keys -t e2e "clear" Enter
  type_line "(trap : INT; XDG_DATA_HOME=$work/$name.data BANQI_SEED=$seed $play $*; echo \$? >$work/$name.rc; stty -g >$work/$name.after)"
  wait_for '^(先手請翻開一顆棋子|電腦)'
  : >"$work/$name.moves"
}

# finish [STATUS]: waits for the program to end, then checks its exit
# status and the terminal's modes.
finish() {
  local want=${1:-0}
  wait_file "$work/$name.after"
  [ "$(cat "$work/$name.rc")" = "$want" ] || fail "$name: exit status $(cat "$work/$name.rc")"
  cmp -s "$work/before" "$work/$name.after" || fail "$name: terminal modes changed"
}

# referee WHEN: asks the test tool, as often as needed while the computer
# has not yet shown its move, for the person's next keys; sets $answer.
referee() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT)) rc
  while :; do
    screen >"$work/screen"
    "$referee" "$seed" "$1" "$work/$name.moves" "$work/screen" >"$work/answer" 2>"$work/why"
    rc=$?
    [ $rc = 3 ] || break
    [ $SECONDS -lt $deadline ] || fail "$name: $(cat "$work/why")"
    sleep 0.05
  done
  [ $rc = 0 ] || fail "$name: $(cat "$work/why")"
  answer=$(cat "$work/answer")
}

# play_on WHEN: the person's keys, one move at a time, until the end.
play_on() {
  while referee "$1"; [ "$answer" != END ]; do
    # shellcheck disable=SC2086  # one word a key
    keys ${answer%%$'\t'*}
    expect=${answer#*$'\t'}
    [ -z "$expect" ] || wait_for "^$expect"
  done
}

# --- A whole game against level 1 ------------------------------------------
start level1 --computer --level 1
grab_turn() { screen | sed -n 4p; }
[ -z "$(grab_turn | tr -d ' ')" ] || fail "the turn line names a side before the first flip: $(grab_turn)"
play_on second
grep -q '^P draw' "$work/level1.moves" || fail "the computer was never far enough ahead for a draw offer"
grep -q '^C take' "$work/level1.moves" || fail "the computer took nothing"
echo "level 1: $(grep -c '^C' "$work/level1.moves") computer moves, $(grep -c '^P [fst]' "$work/level1.moves") the person's; $(screen | sed -n 23p | sed 's/ *$//')"
keys Space
finish

# --- Level 5: keys pressed while it thinks are not taken --------------------
# The computer opens; while it thinks, S, an arrow and Space would toggle
# the captured-piece line, move the cursor and flip: the referee finds the
# screen as the computer's move alone leaves it.
start busy --computer=first --level 5
wait_for '^電腦思考中'
keys S Right Space
referee first
screen | grep -q 'Invalid key' && fail "a key typed while the computer thought was read"
# shellcheck disable=SC2086
keys ${answer%%$'\t'*}

# --- Resized while it thinks: the whole screen as it stands afterwards ------
# Shrunk below 80 x 25 and grown back while the computer thinks: its move
# then shows on a whole screen, every cell, line and frame in place.
wait_for '^電腦思考中'
t resize-window -t e2e -x 70 -y 20
t resize-window -t e2e -x 80 -y 25
referee first
screen | grep -q 'Window too small' && fail "the size message is still shown"
[[ "$(screen | sed -n 2p)" == "規則：台灣$(printf '%21s' '')暗　　　　　　　棋"* ]] || fail "title after the resize: $(screen | sed -n 2p)"
[ "$(screen | sed -n 6p | grep -o '　┌.*┐')" = "　┌───┬───┬───┬───┬───┬───┬───┬───┐" ] || fail "frame after the resize: $(screen | sed -n 6p)"
screen | grep -q '結束請按 Esc' || fail "the instructions are gone after the resize"
# shellcheck disable=SC2086
keys ${answer%%$'\t'*}

# --- Ctrl-C while it thinks: the terminal as it was --------------------------
wait_for '^電腦思考中'
keys C-c
finish 130

# --- Esc, T and G stop its search and ask at once ---------------------------
# A level-5 search takes 1.5 to 2.4 s here (half to four fifths of its 3 s)
# unless it is stopped: each question must come before the earliest of
# them would end (stopped, it comes within a few tens of ms). Any other
# key declines, and the computer searches again and moves; G confirmed
# lets it make the move it had found, and then the person gives up.
start stop --computer --level 5
# asked KEY QUESTION: KEY while the computer thinks; QUESTION comes at once.
asked() {
  local sent ms
  wait_for '^電腦思考中'
  sent=$(date +%s%N)
  keys "$1"
  wait_for "^$2"
  ms=$((($(date +%s%N) - sent) / 1000000))
  echo "$1 while level 5 thinks: asked after $ms ms"
  [ $ms -lt 1500 ] || fail "$1: the question came after $ms ms, as late as the search would end"
}
# flip_next: the person flips the first face-down cell.
flip_next() {
  local r c
  read -r r c < <(first_hidden)
  # shellcheck disable=SC2086
  keys $(path "$cursor" $((r * 8 + c))) Space
  cursor=$((r * 8 + c))
}
cursor=0
keys Space
asked Escape '要結束嗎'
keys x
wait_for '^電腦(翻開|的)'
wait_for '   2 [紅黑]'
flip_next
asked T '要向電腦提和嗎'
keys x
wait_for '^電腦(翻開|的)'
wait_for '   4 [紅黑]'
flip_next
asked G '[紅黑]方要認輸嗎'
keys G
wait_for '^[紅黑]方（你）認輸，[紅黑]方（電腦）勝。'
screen | grep -q '   6 [紅黑]' || fail "the computer's move was not made before the give-up"
keys x
finish

# --- A resize while it thinks is drawn at once, not once it has moved ------
# Shrunk below 80 x 23 the window shows the size message; grown back it
# shows the whole screen with the status line still saying the computer
# thinks and no cell in the second highlight (dark yellow, SGR 43), which
# its move takes for half a second once found: drawn while its search
# runs. Should the search end first (a slow machine), U takes back its
# reply and the flip, and the flip is tried again.
start resize --computer --level 5
whole() {
  screen -e >"$work/screen-e"
  sed $'s/\e\\[[0-9;]*m//g' "$work/screen-e" >"$work/screen"
  [[ "$(sed -n 2p "$work/screen")" == "規則：台灣$(printf '%21s' '')暗　　　　　　　棋"* ]] &&
    grep -q '　┌───┬───┬───┬───┬───┬───┬───┬───┐' "$work/screen" &&
    grep -q '結束請按 Esc' "$work/screen" &&
    [ -n "$(sed -n 23p "$work/screen" | tr -d ' ')" ]
}
for try in 1 2 3 4 5 fail; do
  [ $try != fail ] || fail "every search ended before its resize was drawn"
  keys Space  # a1
  wait_for '^電腦思考中'
  t resize-window -t e2e -x 60 -y 18
  wait_for '視窗太小'
  t resize-window -t e2e -x 80 -y 25
  deadline=$((SECONDS + TMUX_PANE_WAIT))
  until whole; do
    [ $SECONDS -lt $deadline ] || fail "no whole screen after the resize"
    sleep 0.05
  done
  sed -n 23p "$work/screen" | grep -q '^電腦思考中' &&
    ! head -22 "$work/screen-e" | grep -Eq $'\e\\[([0-9]+;)*43[;m]' && break
  wait_for '^電腦(翻開|的)'
  keys u
  wait_for '^已悔棋'
done
echo "resize while level 5 thinks: drawn at once (attempt $try)"
wait_for '^電腦(翻開|的)'
keys Escape Escape
finish

echo "play_computer: ok"
