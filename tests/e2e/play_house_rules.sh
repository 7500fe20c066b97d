#!/usr/bin/env bash
# banqi-play's rule sets in a real terminal (tmux, 80 x 25, UTF-8): an
# unknown one refused in one line; a chain of captures played by keys in a
# game resumed from a record of taiwan+chain, refused elsewhere, stopped on
# its piece, taken back whole, and saved as its path; an olympiad game
# resumed by its own rules.
set -u
export LC_ALL=C.UTF-8
play=$1
chain_record=$2

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/cursor.sh"

# --- Refused before any screen ----------------------------------------------
for args in "--rules fly" "--rules=chain" "--rules olympiad --resume"; do
  # shellcheck disable=SC2086
  "$play" $args </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  [ $rc = 2 ] || { echo "FAIL: banqi-play $args exited $rc, not 2"; exit 1; }
  [ "$(wc -l <"$work/err")" = 1 ] && [ ! -s "$work/out" ] ||
    { echo "FAIL: banqi-play $args said more than one line:"; cat "$work/err"; exit 1; }
done
grep -q 'bases taiwan, olympiad; options chain, rush' <(
  "$play" --rules taiwan+fly 2>&1 </dev/null) ||
  { echo "FAIL: an unknown rule set does not name the known ones"; exit 1; }

tmux_start
games=$work/data/banqi/games
mkdir -p "$games"

run() {
  name=$1
  shift
  t send-keys -t e2e "clear" Enter
  type_line "($play $*; echo \$? >$work/$name.rc)"
}
status_line() { screen | sed -n 23p | sed 's/ *$//'; }
moves_of() { sed '1,/^$/d' "$1" | tr ' ' '\n' | grep -Ev '^([0-9]+\.|\*|)$'; }
cell() { printf '%s%s' "$(echo abcdefgh | cut -c$(($1 % 8 + 1)))" $(($1 / 8 + 1)); }

# wait_last FILE MOVE COUNT: polls until the file's moves are COUNT, the
# last one MOVE (a pattern).
wait_last() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until [ -s "$1" ] && [ "$(moves_of "$1" | wc -l)" = "$3" ] &&
        [[ $(moves_of "$1" | tail -1) == $2 ]]; do
    [ $SECONDS -lt $deadline ] || fail "$1 never ended in $3 moves with $2: $(moves_of "$1" | tail -3 | tr '\n' ' ')"
    sleep 0.05
  done
}

# --- A chain played by keys -------------------------------------------------
file=$games/chain.banqi
read -r cursor from via to other < <("$chain_record" "$file") || fail "no chain record"
plies=$(moves_of "$file" | wc -l)
chain=$(cell $from)$(cell $via)$(cell $to)

run chain --resume "$file"
wait_for '^繼續未下完的棋局$'
screen | sed -n 2p | grep -q '^規則：台灣+連吃 ' || fail "the title row does not show the rule set"
# shellcheck disable=SC2046
keys $(path $cursor $from) Space $(path $from $via) Space
wait_for '^連吃：可再吃標示的棋子，或在這顆棋子上按空白鍵停下'
# Anywhere but a marked cell or the piece, Space is refused and says so.
# shellcheck disable=SC2046
keys $(path $via $other) Space
wait_for '^連吃中只能吃標示的棋子；要停下，請在這顆棋子上按空白鍵'
# shellcheck disable=SC2046
keys $(path $other $to) Space
# The move list tells it in words.
wait_for "$(printf '%4d' $((plies + 1))) [紅黑].{3}連吃2子"
wait_last "$file" "$chain" $((plies + 1))
[ -z "$(status_line)" ] || fail "the status line after the chain: $(status_line)"
grep -qx '\[Rules "taiwan+chain"\]' "$file" || fail "no Rules tag: $(head -9 "$file")"

# U takes back the whole chain; played again, stopped after one capture.
keys u
wait_for '^已悔棋'
wait_last "$file" "$(moves_of "$file" | sed -n "${plies}p" | sed 's/[()]/\\&/g')" $plies
# shellcheck disable=SC2046
keys $(path $to $from) Space $(path $from $via) Space
wait_for '^連吃：可再吃'
keys Space
wait_last "$file" "$(cell $from)$(cell $via)" $((plies + 1))
keys Escape Escape
wait_file "$work/chain.rc"
echo "a chain by keys: $chain, refused elsewhere, taken back whole, stopped after a capture"

# --- An olympiad game resumed by its rules ----------------------------------
rm -f "$games"/*
run olympiad --rules olympiad
wait_for '^先手請翻開一顆棋子'
screen | sed -n 2p | grep -q '^規則：奧賽 ' || fail "the title row does not show olympiad"
keys Space
file=
deadline=$((SECONDS + TMUX_PANE_WAIT))
until file=$(ls "$games"/*.banqi 2>/dev/null) && [ -n "$file" ] && [ "$(moves_of "$file" | wc -l)" = 1 ]; do
  [ $SECONDS -lt $deadline ] || fail "the first move was never saved"
  sleep 0.05
done
grep -qx '\[Rules "olympiad"\]' "$file" || fail "the record's rules: $(head -9 "$file")"
keys Escape Escape
wait_file "$work/olympiad.rc"

run resumed --resume
wait_for '^繼續未下完的棋局$'
screen | sed -n 2p | grep -q '^規則：奧賽 ' || fail "the resumed game does not show olympiad"
keys Right Space
wait_last "$file" 'b1(*' 2
grep -qx '\[Rules "olympiad"\]' "$file" || fail "the resumed game's rules: $(head -9 "$file")"
keys Escape Escape
wait_file "$work/resumed.rc"
echo "an olympiad game resumed by its rules"
