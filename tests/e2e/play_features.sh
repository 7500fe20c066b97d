#!/usr/bin/env bash
# banqi-play's panels, marks, take-back, hints and keys in a real terminal
# (tmux, 80 x 25, UTF-8). A game for two from a fixed deal follows the
# moves a test tool works out, and after each one the oracle tool reads
# the whole screen back, colours and all, against the game: every cell
# with its marks, the hidden pieces, the move list. Along the way: the
# selected piece's legal targets, take-back after a flip, a capture, a
# cannon's jump and a step, the reason a cannon cannot take a face-down
# piece, a hint with the cursor under it, U U R R, Enter selecting,
# refused and lower-case keys; a piece with no move. Then against the
# computer, a pasted take-back through its reply, the count at the end
# and a give-up taken back alone; and a mouse click, with mouse reporting
# on only while the game is up, whichever way it ends. The last move is
# marked throughout. BANQI_TEST_SEED picks another deal (default 1).
set -u
export LC_ALL=C.UTF-8
play=$1
script_tool=$2
oracle=$3
seed=${BANQI_TEST_SEED:-1}

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/cursor.sh"
tmux_start

# start NAME ARGS...: runs banqi-play on the fixed deal, keeping its game
# in a folder of its own: an earlier game left unfinished would change the
# first message.
start() {
  name=$1
  shift
  t send-keys -t e2e "clear" Enter
  type_line "(trap : INT; XDG_DATA_HOME=$work/$name.data BANQI_SEED=$seed $play $*; echo \$? >$work/$name.rc)"
  wait_for '^(先手請翻開一顆棋子|電腦)'
}

# The play screen above the status line, colours and all.
upper() { screen -e | head -22; }

# wait_upper TEXT WHY: polls until the screen above the status line is TEXT.
wait_upper() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until [ "$(upper)" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || { diff <(printf '%s\n' "$1") <(upper) >&2; fail "$2"; }
    sleep 0.05
  done
}

# oracle PLIES [OPTIONS...]: polls until the screen shows the game after
# the first PLIES moves, the cursor on $cursor.
oracle() {
  local plies=$1 deadline=$((SECONDS + TMUX_PANE_WAIT))
  shift
  head -n "$plies" "$work/all.moves" >"$work/moves"
  until screen -e >"$work/screen"
        "$oracle" "$seed" "$work/moves" "$work/screen" --cursor "$cursor" "$@" 2>"$work/why"; do
    [ $? = 3 ] || fail "oracle: $(cat "$work/why")"
    [ $SECONDS -lt $deadline ] || fail "after $plies moves: $(cat "$work/why")"
    sleep 0.05
  done
}

# wait_entries N: polls until the move list ends at its Nth entry.
wait_entries() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until screen | grep -q "$(printf '%4d [紅黑]' "$1")" && ! screen | grep -q "$(printf '%4d [紅黑]' $(($1 + 1)))"; do
    [ $SECONDS -lt $deadline ] || fail "the move list does not end at entry $1"
    sleep 0.05
  done
}

# hint_cells: the cells the hint on the status line names, as numbers.
hint_cells() {
  local cols=ａｂｃｄｅｆｇｈ rows=１２３４ name before out=()
  for name in $(screen | sed -n 23p | grep -o '[ａｂｃｄｅｆｇｈ][１２３４]'); do
    before=${cols%%"${name:0:1}"*}
    local col=${#before}
    before=${rows%%"${name:1:1}"*}
    out+=($((${#before} * 8 + col)))
  done
  echo "${out[*]}"
}

# hidden_off_lines CELL: "row column" of a face-down piece in neither the
# row nor the column of CELL, as the screen shows the board.
hidden_off_lines() {
  local r c cells
  for r in 0 1 2 3; do
    [ $r = $(($1 / 8)) ] && continue
    IFS='│' read -ra cells <<<"$(screen | sed -n "$((7 + 2 * r))p")"
    for c in 0 1 2 3 4 5 6 7; do
      [ $c = $(($1 % 8)) ] && continue
      [[ ${cells[$((c + 1))]} == *●* ]] && { echo "$r $c"; return; }
    done
  done
  echo
}

# --- A game for two ----------------------------------------------------------
"$script_tool" "$seed" | tail -n +2 >"$work/script" || fail "no game for seed $seed"
cut -f4 "$work/script" >"$work/all.moves"
# The first flip, capture, cannon jump and step, each taken back once.
first_of() { awk -v want="$1" '$1 == want { print NR; exit }' "$work/all.moves"; }
jump=$(awk '$1 == "take" { d = $2 - $3; if (d < 0) d = -d; if (d != 1 && d != 8) { print NR; exit } }' "$work/all.moves")
take_back_at=" $(first_of flip) $(first_of take) $jump $(first_of step) "
last=$(printf '%s\n' $take_back_at | sort -n | tail -1)
[ "$(echo $take_back_at | wc -w)" = 4 ] || fail "seed $seed: the game lacks a flip, capture, jump or step"

start pair
cursor=0
oracle 0
# Letters in either case; nothing to give up before the first flip.
keys s
wait_for '^隱藏死子'
keys S
wait_for '^顯示死子'
keys g
wait_for '^翻開第一顆棋子之後才能認輸或提和'

cell_of() { echo $(($(echo "$1" | cut -d' ' -f2))); }
plies=0
while IFS=$'\t' read -r keyline _ _ move; do
  plies=$((plies + 1))
  before=$(upper)
  start_cursor=$cursor
  if [ "${move%% *}" != flip ]; then
    # Select first: the piece's marks are its legal moves.
    select=${keyline%%Space*}Space
    # Enter selects as Space does.
    # shellcheck disable=SC2086  # one word a key
    keys ${select%Space} Enter
    cursor=$(echo "$move" | cut -d' ' -f2)
    oracle $((plies - 1)) --selected "$cursor"
    if [ "$plies" = "$jump" ]; then
      # The cannon on a face-down piece off its lines: the reason given is
      # that the piece is face down.
      read -r r c < <(hidden_off_lines "$cursor")
      [ -n "$r" ] || fail "no face-down piece off the cannon's lines"
      way=$(path "$cursor" $((r * 8 + c)))
      # shellcheck disable=SC2086
      keys $way Space
      wait_for '^不能吃還沒翻開的棋子'
      # shellcheck disable=SC2086
      keys $(back_arrows "$way")
      oracle $((plies - 1)) --selected "$cursor"
    fi
    # shellcheck disable=SC2086
    keys ${keyline#"$select"}
  else
    # shellcheck disable=SC2086
    keys $keyline
  fi
  cursor=$(echo "$move" | awk '{ print $1 == "flip" ? $2 : $3 }')
  oracle $plies
  if [[ $take_back_at == *" $plies "* ]]; then
    # shellcheck disable=SC2086
    keys u $(back_arrows "$keyline")
    wait_upper "$before" "take-back after move $plies ($move) did not restore the screen"
    wait_for '^已悔棋'
    # shellcheck disable=SC2086
    keys $keyline
    oracle $plies
  fi
  if [ $plies = 12 ]; then
    # U, U (each a read of its own), then R, R: the board, the panels and
    # the move list exactly as they were; a third R has nothing to redo.
    before=$(upper)
    keys u
    wait_entries $((plies - 1))
    keys u
    wait_entries $((plies - 2))
    keys r
    wait_entries $((plies - 1))
    keys r
    wait_upper "$before" "U U R R did not restore the screen"
    wait_for '^已還原'
    keys R
    wait_for '^沒有可以還原的棋'
    oracle $plies
    # 30 refused keys in a row: one short message, the screen whole.
    before=$(upper)
    for _ in 1 2 3; do keys x 5 F2 F1 Home Tab z q BSpace j; done
    wait_for '^無效的按鍵 *$'
    [ "$(upper)" = "$before" ] || fail "refused keys changed the screen"
    [ -z "$(screen | tail -n 2 | tr -d ' \n')" ] || fail "refused keys wrote below the status line"
    # The hint names a legal move, shown in the second highlight, and
    # plays nothing; the next key takes it away.
    keys h
    wait_for '^提示：[^思]'
    oracle $plies --hint
    # The cursor stays visible under a hint: hints are asked with the
    # cursor on the cell the last one named, until one names that cell.
    home=$cursor
    for try in 1 2 3 4 fail; do
      [ $try != fail ] || fail "no hint named the cell under the cursor"
      hinted=$(hint_cells)
      [[ " $hinted " == *" $cursor "* ]] && { echo "a hint under the cursor after $try hints"; break; }
      # shellcheck disable=SC2086
      keys x $(path "$cursor" "${hinted%% *}")
      cursor=${hinted%% *}
      oracle $plies
      keys h
      wait_for '^提示：[^思]'
      oracle $plies --hint
    done
    # shellcheck disable=SC2086
    keys x $(path "$cursor" "$home")
    cursor=$home
    oracle $plies
    # Threat marks go and come back with A.
    keys a
    wait_for '^隱藏威脅'
    oracle $plies --no-threats
    keys A
    wait_for '^顯示威脅'
  fi
  [ $plies -lt "$last" ] || break
done <"$work/script"
[ "$plies" = "$last" ] || fail "the game stopped at move $plies of $last"
echo "a game for two: $plies moves read back, taken back after moves$take_back_at"
keys Escape Escape
wait_file "$work/pair.rc"

# --- A piece with no move says so and stays unselected; Enter flips --------
start boxed
keys Enter  # a1: its side is the first player's
wait_entries 1
# shellcheck disable=SC2086
keys $(path 0 31) Enter  # h4, far from it
wait_entries 2
# shellcheck disable=SC2086
keys $(path 31 0) Enter  # a1, boxed in by face-down pieces
wait_for '^這顆棋子無路可走'
printf 'flip 0 0\nflip 31 31\n' >"$work/all.moves"
cursor=0
oracle 2
keys Escape Escape
wait_file "$work/boxed.rc"

# --- Against the computer: through its reply, and the count at the end -------
start versus --computer --level 1
keys Space
wait_for '   2 [紅黑]'
wait_for '^電腦'
before=$(upper)
read -r r c < <(first_hidden)
way=$(path 0 $((r * 8 + c)))
# shellcheck disable=SC2086
keys $way Space
wait_for '   4 [紅黑]'
wait_for '^電腦'
# A paste of eight U's (one read) takes back one turn, not four.
t send-keys -t e2e -l uuuuuuuu
# shellcheck disable=SC2086
keys $(back_arrows "$way")
wait_upper "$before" "take-back did not undo the computer's reply and the move before it"
wait_for '^已悔棋'
above_tally() { screen -e | head -21; }
before=$(above_tally)
keys G G
wait_for '認輸，.*勝。悔棋 1 次。按任一鍵結束$'
# U at the end takes back the give-up alone, and the game goes on.
keys u
wait_for '^已悔棋'
[ "$(above_tally)" = "$before" ] || fail "U after a give-up changed the board: $(diff <(echo "$before") <(above_tally))"
keys Escape Escape
wait_file "$work/versus.rc"

# --- The mouse: a click acts on its cell; reporting is off on every way out --
mouse_modes() { t display-message -p -t e2e '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
# wait_modes FLAGS WHY: polls until the pane's mouse modes are FLAGS.
wait_modes() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until [ "$(mouse_modes)" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "$2"
    sleep 0.05
  done
}
# click CELL: a left press and release on the cell's glyph, as xterm
# reports them in its SGR form.
click() {
  local x=$((26 + 4 * ($1 % 8))) y=$((7 + 2 * ($1 / 8)))
  t send-keys -t e2e -l $'\e'"[<0;$x;${y}M"$'\e'"[<0;$x;${y}m"
}
[ "$(mouse_modes)" = 00 ] || fail "mouse reporting on before banqi-play"
for way in Escape C-c TERM HUP end; do
  start "mouse-$way"
  wait_modes 11 "mouse reporting not on during the game"
  click 9  # b2: the cursor goes there and flips it
  echo "flip 9 9" >"$work/all.moves"
  cursor=9
  oracle 1
  case $way in
    Escape) keys Escape Escape ;;
    C-c) keys C-c ;;
    end) keys G G; wait_for '^.*認輸，'; keys x ;;
    *) signal_pane "$way" "$play" || fail "no banqi-play to signal" ;;
  esac
  wait_file "$work/mouse-$way.rc"
  wait_modes 00 "mouse reporting left on after $way"
done

echo "play_features: ok"
