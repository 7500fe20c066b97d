# Helpers for banqi-play over the network in tmux: besides tmux.sh's pane
# (session e2e), panes named by the side they play, each with its own data
# folder $work/NAME, so that each side keeps its own games. Source after
# tmux.sh and call tmux_start first.

# pane_start NAME [env NAME=VALUE...]: a plain bash in an 80 x 25 pane.
pane_start() {
  local name=$1
  shift
  t new-session -d -x 80 -y 25 -s "$name" \
    env -i PATH="$PATH" HOME="${HOME:-/root}" XDG_DATA_HOME="$work/$name" TERM=xterm-256color \
    LC_ALL=C.UTF-8 BANQI_NAME="$name" "$@" bash --norc --noprofile
  t send-keys -t "$name" -l "PS1='$ '"
  t send-keys -t "$name" Enter
}

screen_of() { t capture-pane -p -t "$1"; }
# The pane with each wrapped line joined, for messages longer than a line.
joined_of() { t capture-pane -p -J -t "$1"; }
keys_to() { local name=$1; shift; t send-keys -t "$name" "$@"; }
line_to() { t send-keys -t "$1" -l "$2"; t send-keys -t "$1" Enter; }

fail_net() {
  echo "FAIL: $*" >&2
  local name
  for name in $(t list-sessions -F '#S'); do
    echo "--- $name ---" >&2
    screen_of "$name" >&2
  done
  exit 1
}

# wait_on NAME PATTERN: polls NAME's pane until an extended regex matches.
wait_on() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until screen_of "$1" | grep -Eq -- "$2"; do
    [ $SECONDS -lt $deadline ] || fail_net "$1 never showed: $2"
    sleep 0.05
  done
}

# wait_said NAME PATTERN: as wait_on, for a message that may wrap: the
# pane's wrapped lines joined.
wait_said() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until joined_of "$1" | grep -Eq -- "$2"; do
    [ $SECONDS -lt $deadline ] || fail_net "$1 never said: $2"
    sleep 0.05
  done
}

# host NAME ARGS...: banqi-play --host=0 in NAME's pane; sets $port and
# $code from what it shows.
host() {
  local name=$1 deadline=$((SECONDS + TMUX_PANE_WAIT))
  shift
  # A pane cleared first: no earlier game's code is read.
  line_to "$name" clear
  while screen_of "$name" | grep -q '^Join code: '; do
    [ $SECONDS -lt $deadline ] || fail_net "$name was never cleared"
    sleep 0.05
  done
  line_to "$name" "$play --lang=en --pieces=letters --host=0 $*; echo rc=\$?"
  wait_on "$name" '^Join code: '
  port=$(screen_of "$name" | sed -n 's/^Waiting for an opponent on port \([0-9]*\)\..*/\1/p')
  code=$(screen_of "$name" | sed -n 's/^Join code: //p')
}

# join NAME [ARGS...]: banqi-play --join in NAME's pane, with the code,
# the host's terms accepted.
join() {
  local name=$1
  shift
  line_to "$name" "$play --lang=en --pieces=letters --join=127.0.0.1:$port --code=$code $*; echo rc=\$?"
  wait_on "$name" '^Space plays'
  keys_to "$name" Space
}

# board NAME: the board NAME's pane shows, as net-player reads it.
board() {
  screen_of "$1" >"$work/board.screen"
  "$player" board "$work/board.screen" 2>/dev/null
}

# same_board BEFORE A B: polls until A's and B's panes show one board,
# other than BEFORE; sets $now to it.
same_board() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT)) a b
  while :; do
    a=$(board "$2")
    b=$(board "$3")
    if [ -n "$a" ] && [ "$a" = "$b" ] && [ "$a" != "$1" ]; then
      now=$a
      return
    fi
    [ $SECONDS -lt $deadline ] || fail_net "the boards never agreed after a move: $2 $a, $3 $b"
    sleep 0.03
  done
}

# to_move A B: the one of the two panes whose player is to move (its
# status line says so), or "end" once both say the game is over and the
# deal checks.
to_move() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT)) name
  while :; do
    for name in "$1" "$2"; do
      screen_of "$name" | grep -Eq '^(Your move\.|You open the game)' && { echo "$name"; return; }
    done
    joined_of "$1" | grep -q 'the deal checks' && joined_of "$2" | grep -q 'the deal checks' &&
      { echo end; return; }
    [ $SECONDS -lt $deadline ] || { echo none; return; }
    sleep 0.03
  done
}

# play_moves A B SEED [COUNT]: plays moves between A and B as
# net-player picks them, each pane's cursor in $cursor_A; after each, both
# boards agree. Stops after COUNT moves, or at the end (sets $ended).
# Each move made is appended to $work/played.
play_moves() {
  local a=$1 b=$2 seed=$3 count=${4:-100000} n=0 mover answer var
  ended=
  now=$(board "$a")
  while [ $n -lt "$count" ]; do
    mover=$(to_move "$a" "$b")
    [ "$mover" = none ] && fail_net "neither side came to move"
    [ "$mover" = end ] && { ended=1; return; }
    screen_of "$mover" >"$work/move.screen"
    var=cursor_$mover
    answer=$("$player" move "$work/move.screen" "${!var:-0}" "$seed$n") ||
      fail_net "$mover: no move found on its screen"
    # shellcheck disable=SC2086  # one word a key
    keys_to "$mover" ${answer%%$'\t'*}
    answer=${answer#*$'\t'}
    printf -v "$var" %s "${answer%%$'\t'*}"
    echo "$mover ${answer#*$'\t'}" >>"$work/played"
    same_board "$now" "$a" "$b"
    n=$((n + 1))
  done
}

# record_of NAME: NAME's one game record.
record_of() { ls "$work/$1"/banqi/games/*.banqi; }

# moves_of FILE: a record's moves, one a line, numbers and result left out.
moves_of() { sed '1,/^$/d' "$1" | tr ' ' '\n' | grep -Ev '^([0-9]+\.|\*|1-0|0-1|1/2-1/2|)$'; }
tag_of() { sed -n "s/^\[$2 \"\(.*\)\"\]\$/\1/p" "$1"; }
