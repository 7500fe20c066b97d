#!/usr/bin/env bash
# banqi-play.exe --join under Wine, in Wine's console, against a native
# banqi-play --host on 127.0.0.1, both in tmux: the terms reach the joiner,
# and through eight flips made by keys on both sides, both screens show the
# same game after each: the move list, the face-down pieces' counts and
# the letters on each row of the board. Wine's console places the wide
# characters its own way (a ● may stay beside a letter), so the frame and
# the face-down marks are not compared. Skipped (77)
# without the native banqi-play, which the native build makes.
set -u
play=$1
native=$2
[ -x "$native" ] || { echo "no native banqi-play at $native: skipped"; exit 77; }
. "$(dirname "$0")/wine.sh"
wine_prefix

pane_start "$work"
mkdir "$work/appdata" "$work/host"
t new-session -d -x 80 -y 25 -s host \
  env -i PATH="$PATH" HOME="${HOME:-/root}" XDG_DATA_HOME="$work/host" TERM=xterm-256color \
  LC_ALL=C.UTF-8 bash --norc --noprofile
host_screen() { t capture-pane -p -t host; }
# On failure both panes are shown.
fail() {
  echo "FAIL: $*" >&2
  echo "--- banqi-play.exe ---" >&2; screen >&2
  echo "--- native host ---" >&2; host_screen >&2
  exit 1
}
# on PANE WHAT PATTERN: polls PANE (wine or host) until PATTERN shows.
on() {
  local pane=$1 what=$2 pattern=$3
  until_true "$what" eval "t capture-pane -p -t $pane | grep -Eq -- '$pattern'"
}

t send-keys -t host -l "$native --lang=en --pieces=letters --name=Native --host=0"
t send-keys -t host Enter
on host "the host's code" '^Join code: '
port=$(host_screen | sed -n 's/^Waiting for an opponent on port \([0-9]*\)\..*/\1/p')
code=$(host_screen | sed -n 's/^Join code: //p')
type_line "$(with_appdata "$(windows_path "$play") --lang=en --pieces=letters --name=Wine --join=127.0.0.1:$port --code=$code")"
on wine "the host's terms" 'Native invites you to a game: rules taiwan, clock none'
keys Space

# What both screens show alike: the move list, the counts of the pieces
# face down and the letters on each of the board's rows.
shown() {
  local screen
  screen=$(t capture-pane -p -t "$1")
  grep -Eo '[0-9]+ (Red|Black) flip [a-h][1-4] [A-Za-z]' <<<"$screen"
  grep -Eo '^([KGMRNCPkgmrncp][0-9] ?)+' <<<"$screen"
  sed -E 's/ +[0-9]+ (Red|Black) .*//' <<<"$screen" | grep -o '[１２３４]│.*' | sed 's/[^A-Za-z]//g; s/^/row /'
}
flips_shown() { shown "$1" | grep -c ' flip '; }
same_game() { [ "$(shown wine)" = "$(shown host)" ] && [ "$(flips_shown host)" = "$1" ]; }
# The side to move: its status line says so.
moving() { t capture-pane -p -t "$1" | grep -Eq '^(Your move\.|You open the game)'; }

# Eight flips, cell after cell along row 1: the side to move takes its
# cursor there and presses Space.
cursor_wine=0 cursor_host=0
for cell in 0 1 2 3 4 5 6 7; do
  until_true "a side to move before flip $((cell + 1))" eval 'moving wine || moving host'
  if moving wine; then pane=wine; else pane=host; fi
  var=cursor_$pane
  steps=()
  for ((c = ${!var}; c < cell; c++)); do steps+=(Right); done
  t send-keys -t "$pane" "${steps[@]}" Space
  printf -v "$var" %s "$cell"
  until_true "both screens with flip $((cell + 1)) ($pane flipped)" same_game $((cell + 1))
done
echo "eight flips between banqi-play.exe under Wine and a native host: $(shown host | grep '^row' | head -1)"
