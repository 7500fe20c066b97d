# Helpers for end-to-end tests that drive a program in a real terminal:
# a private tmux server, one 80 x 25 pane, a UTF-8 locale.
# Source it, then call tmux_start. $work is a scratch folder; it and the
# server go away when the test exits. Games played in the pane are kept in
# $work/data, never in the real home.

TMUX_PANE_WAIT=${TMUX_PANE_WAIT:-60}   # seconds before a wait gives up: a hang, not a slow machine

work=$(mktemp -d)
# The server's socket lives in $work, so it goes with it.
t() { tmux -S "$work/tmux" -f /dev/null "$@"; }

tmux_stop() { t kill-server 2>/dev/null || true; }
trap 'tmux_stop; rm -rf "$work"' EXIT

# tmux_start [env NAME=VALUE...]: a pane running a plain bash, whose
# terminal modes (stty -g) are recorded in $work/before. What the programs
# keep (games, the player's record) goes to $work/data, never the real home.
tmux_start() {
  t new-session -d -x 80 -y 25 -s e2e \
    env -i PATH="$PATH" HOME="${HOME:-/root}" XDG_DATA_HOME="$work/data" TERM=xterm-256color \
    LC_ALL=C.UTF-8 "$@" \
    bash --norc --noprofile
  t set-option -g status off
  t set-option -g history-limit 0
  type_line "PS1='$ '; stty -g >$work/before"
  wait_file "$work/before"
}

screen() { t capture-pane -p -t e2e "$@"; }

# Types a line into the pane's shell.
type_line() { t send-keys -t e2e -l "$1"; t send-keys -t e2e Enter; }

keys() { t send-keys -t e2e "$@"; }

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen >&2; exit 1; }

# wait_for PATTERN: polls the screen until an extended regex matches.
wait_for() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until screen | grep -Eq -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $1"
    sleep 0.05
  done
}

# wait_gone PATTERN: polls until no line of the pane matches, as after a
# clear that the shell may not have run yet.
wait_gone() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  while screen | grep -Eq -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for this to go: $1"
    sleep 0.05
  done
}

# wait_file PATH: polls until a file exists and is not empty.
wait_file() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT))
  until [ -s "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for file $1"
    sleep 0.05
  done
}

pane_tty() { t display-message -p -t e2e '#{pane_tty}'; }

# signal_pane SIGNAL PROGRAM: sends SIGNAL to PROGRAM (its whole command
# line) on the pane's terminal and nowhere else: tests that run beside
# this one run the same programs.
signal_pane() {
  local tty
  tty=$(pane_tty)
  pkill -"$1" -t "${tty#/dev/}" -f "^$2\$"
}

# wait_reading WHAT: polls until the program in the pane reads a key, that
# is has the terminal in its key-at-a-time mode. A key sent before that
# would be type-ahead, which says nothing of how a key is read.
wait_reading() {
  local tty deadline=$((SECONDS + TMUX_PANE_WAIT))
  tty=$(pane_tty)
  until stty -F "$tty" -a | grep -qw -- -icanon; do
    [ $SECONDS -lt $deadline ] || fail "$1 never waited for a key"
    sleep 0.02
  done
}
