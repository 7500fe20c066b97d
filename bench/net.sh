#!/usr/bin/env bash
# Figures for banqi-play over the network on loopback (127.0.0.1), each
# side in a tmux pane: the time from starting --join (with --code) to the
# terms shown, and from Space to the first move possible; a flip's round
# trip against a ping's (bench_net_flips joining a host whose moves are
# made at its keys); the bytes a whole game sends each way (the kernel's
# count for the connection, ss -ti, just before the end's key). Figures,
# not a test: `make bench-net`. The screens are read every few ms, so the
# times from tmux carry that much.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake -S "$top" -B "$build" -DBANQI_TESTS=ON >/dev/null
cmake --build "$build" -j 2 --target banqi-play banqi-net-player bench_net_flips >/dev/null
play=$build/banqi-play
player=$build/banqi-net-player
export LC_ALL=C.UTF-8
set +e
. "$top/tests/e2e/tmux.sh"
. "$top/tests/e2e/net.sh"
tmux_start
pane_start hana
pane_start jo

ms() { echo $((($(date +%s%N) - $1) / 1000000)); }
# until_shown NAME PATTERN: polls NAME's pane every 2 ms.
until_shown() { until screen_of "$1" | grep -Eq -- "$2"; do sleep 0.002; done; }

# --- The join, then a whole game for its bytes ------------------------------
host hana
start=$(date +%s%N)
line_to jo "$play --lang=en --pieces=letters --join=127.0.0.1:$port --code=$code; echo rc=\$?"
until_shown jo '^Space plays'
terms=$(ms "$start")
start=$(date +%s%N)
keys_to jo Space
until_shown hana '(You open the game|opens the game)'
until_shown jo '(You open the game|opens the game)'
dealt=$(ms "$start")
echo "--join to the host's terms shown: $terms ms; Space to the first move possible: $dealt ms (goal: under 100 ms for both)"
play_moves hana jo 1
bytes=$(ss -tinH state established "( sport = :$port )" | grep -o 'bytes_sent:[0-9]*\|bytes_received:[0-9]*' | tr '\n' ' ')
echo "a whole game of $(wc -l <"$work/played") moves: the host's connection $bytes"
keys_to hana Space
keys_to jo Space
wait_on hana '^rc=0$'

# --- Flips against pings -------------------------------------------------------
host hana
"$build/bench_net_flips" "$port" "$code" 12 >"$work/flips" 2>&1 &
flips=$!
cursor_hana=0
while kill -0 "$flips" 2>/dev/null; do
  if screen_of hana | grep -Eq '^(Your move\.|You open the game)'; then
    before=$(board hana)
    screen_of hana >"$work/move.screen"
    answer=$("$player" move "$work/move.screen" "$cursor_hana" 1)
    keys_to hana ${answer%%$'\t'*}
    answer=${answer#*$'\t'}
    cursor_hana=${answer%%$'\t'*}
    until [ "$(board hana)" != "$before" ] || ! kill -0 "$flips" 2>/dev/null; do sleep 0.01; done
  fi
  sleep 0.01
done
cat "$work/flips"
