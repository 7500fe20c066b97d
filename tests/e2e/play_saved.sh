#!/usr/bin/env bash
# banqi-play keeps each game as it goes, in a real terminal (tmux, 80 x 25,
# UTF-8). A game for two from a fixed deal, with a take-back, is killed
# with kill -9 between moves: the file left is a whole record of the moves
# played, and --resume shows the screen as it was, colours and all, and
# saves on into the same file. A new game then says that one is
# unfinished. Against the computer the same, and a game resumed on the
# computer's turn, which it then plays. A folder that cannot be written
# costs one warning and writes nothing.
set -u
export LC_ALL=C.UTF-8
play=$1
script_tool=$2
seed=1

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/cursor.sh"
tmux_start
games=$work/data/banqi/games

# run NAME ARGS...: banqi-play on the fixed deal, its games in $work/data.
run() {
  name=$1
  shift
  t send-keys -t e2e "clear" Enter
  type_line "(trap : INT; BANQI_SEED=$seed $play $*; echo \$? >$work/$name.rc)"
}

# The play screen above the status line, colours and all; the status line.
upper() { screen -e | head -22; }
status_line() { screen | sed -n 23p | sed 's/ *$//'; }

# entry N: the move list's line for move N.
entry() { printf '%4d [紅黑]' "$1"; }

# The saved game's moves, one a line, numbers and result left out.
moves_of() { sed '1,/^$/d' "$1" | tr ' ' '\n' | grep -Ev '^([0-9]+\.|\*|)$'; }

# wait_saved FILE PLIES TAKEBACKS: polls until the file holds that many
# moves and take-backs.
wait_saved() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until [ -s "$1" ] && [ "$(moves_of "$1" | wc -l)" = "$2" ] &&
        grep -qx "\[TakeBacks \"$3\"\]" "$1"; do
    [ $SECONDS -lt $deadline ] || fail "$1 never held $2 moves and $3 take-backs"
    sleep 0.05
  done
}

# --- A game for two, killed and resumed -------------------------------------
"$script_tool" "$seed" | tail -n +2 | head -13 >"$work/script" || fail "no game for seed $seed"
plies=12
run pair
wait_for '^先手請翻開一顆棋子'
n=0
while IFS=$'\t' read -r keyline _ _ _; do
  n=$((n + 1))
  # shellcheck disable=SC2086  # one word a key
  keys $keyline
  wait_for "$(entry $n)"
  [ $n = $plies ] && break
done <"$work/script"
# The last move taken back and played again.
last_keys=$(sed -n "${plies}p" "$work/script" | cut -f1)
# shellcheck disable=SC2086
keys u $(back_arrows "$last_keys")
wait_for '^已悔棋'
# shellcheck disable=SC2086
keys $last_keys
wait_for "$(entry $plies)"
file=$(ls -d "$games"/*.banqi 2>/dev/null)
[ -n "$file" ] || fail "no game file in $games"
wait_saved "$file" $plies 1
before=$(upper)
signal_pane KILL "$play" || fail "no banqi-play to kill"
wait_file "$work/pair.rc"

# The record holds the moves as played: the script's cells in the
# record's notation (a flip's piece comes from the deal).
head -n $plies "$work/script" | cut -f4 | awk '
  function cell(n) { return substr("abcdefgh", n % 8 + 1, 1) (int(n / 8) + 1) }
  { print $1 == "flip" ? cell($2) "(" : cell($2) cell($3) }' >"$work/expected"
paste -d ' ' "$work/expected" <(moves_of "$file") | while read -r want got; do
  [[ $got == "$want"* ]] || fail "the record has $got where $want was played"
done || exit 1
grep -qx '\[Result "\*"\]' "$file" && grep -qx '\[Red "Player [12]"\]' "$file" ||
  fail "not an unfinished game of two players: $(head -9 "$file")"
[ "$(tail -c 2 "$file")" = '*' ] || fail "the record does not end in its result"

run resumed --resume
wait_for '^繼續未下完的棋局$'
[ "$(upper)" = "$before" ] || { diff <(echo "$before") <(upper) >&2; fail "the resumed screen differs"; }
# It saves on into the same file.
# shellcheck disable=SC2086
keys $(sed -n "$((plies + 1))p" "$work/script" | cut -f1)
wait_for "$(entry $((plies + 1)))"
wait_saved "$file" $((plies + 1)) 1
[ "$(ls "$games" | wc -l)" = 1 ] || fail "the resumed game went to another file: $(ls "$games")"
keys Escape Escape
wait_file "$work/resumed.rc"

# A new game says an unfinished one is there, and makes no file of its own
# before its first move.
run fresh
wait_for '^上次的棋局未下完：banqi-play --resume 可以接著下$'
keys Escape Escape
wait_file "$work/fresh.rc"
[ "$(ls "$games" | wc -l)" = 1 ] || fail "a game with no move left a file"
echo "a game for two: $plies moves and a take-back, killed, resumed whole"

# --- Against the computer ---------------------------------------------------
run versus --computer --level 1
wait_for '^上次的棋局未下完'
keys Space
wait_for "$(entry 2)"
# Its reply may be any flip: the next is on a cell still face down.
read -r r c < <(first_hidden)
# shellcheck disable=SC2086
keys $(path 0 $((r * 8 + c))) Space
wait_for "$(entry 4)"
file=$(ls -td "$games"/*.banqi | head -1)
wait_saved "$file" 4 0
wait_for '^電腦'
before=$(upper)
signal_pane KILL "$play --computer --level 1" || fail "no banqi-play to kill"
wait_file "$work/versus.rc"
grep -qx '\[\(Red\|Black\) "banqi-engine level 1"\]' "$file" || fail "no computer in $(head -9 "$file")"
run versus-resumed --resume
wait_for '^繼續未下完的棋局$'
[ "$(upper)" = "$before" ] || { diff <(echo "$before") <(upper) >&2; fail "the resumed screen differs"; }
keys Escape Escape
wait_file "$work/versus-resumed.rc"

# The same game without the computer's last reply: resumed, it replies.
sed '$ s/ [^ ]* \*$/ */' "$file" >"$work/its-turn.banqi"
run its-turn --resume "$work/its-turn.banqi"
wait_for "$(entry 4)"
wait_for '^電腦(翻開|的)'
keys Escape Escape
wait_file "$work/its-turn.rc"
echo "against the computer: killed and resumed whole; resumed on its turn, it moved"

# --- A folder that cannot be written ----------------------------------------
# No mode keeps root out of a folder: for root a file stands where the
# folder should be.
if [ "$(id -u)" = 0 ]; then
  : >"$work/locked"
else
  mkdir "$work/locked" && chmod a-w "$work/locked"
fi
# The warning has a line of its own, which the computer's thinking and
# its move leave alone, until the player presses a key; it is told once.
t send-keys -t e2e "clear" Enter
type_line "(BANQI_SEED=$seed XDG_DATA_HOME=$work/locked $play --computer --level 1; echo \$? >$work/locked.rc)"
wait_for '^先手請翻開一顆棋子'
warning_line() { screen | sed -n 21p | sed 's/ *$//'; }
keys Space
wait_for '^電腦(翻開|的)'
[ "$(warning_line)" = 無法存檔，這局棋不會保存 ] || fail "the warning did not stay: '$(warning_line)'"
read -r r c < <(first_hidden)
# shellcheck disable=SC2086
keys $(path 0 $((r * 8 + c))) Space
wait_for "$(entry 4)"
[ -z "$(warning_line)" ] || fail "the warning stayed after a key, or was told again: '$(warning_line)'"
keys Escape Escape
wait_file "$work/locked.rc"
[ "$(cat "$work/locked.rc")" = 0 ] || fail "exit status $(cat "$work/locked.rc") with nowhere to save"
[ -z "$(find "$work/locked" -mindepth 1)" ] && [ ! -s "$work/locked" ] || fail "something was written"
echo "play_saved: ok"
