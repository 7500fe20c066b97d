#!/usr/bin/env bash
# banqi-play over the network (tmux, 127.0.0.1), killed with kill -9 mid-
# game, first the host, later the joiner: the other side says the line is
# lost; banqi-play --resume on both goes on where the game stood (both
# boards as they were), the game is played on by keys to its end, and
# both records are whole and agree, the deal complete.
set -u
export LC_ALL=C.UTF-8
play=$1
player=$2
seed=${BANQI_TEST_SEED:-1}

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/net.sh"
tmux_start
pane_start hana
pane_start jo

# kill_side NAME: kill -9 of the banqi-play in NAME's pane (the pane's
# shell's child), then the other side shows the line lost and leaves.
kill_side() {
  local shell pid other=$2
  shell=$(t display-message -p -t "$1" '#{pane_pid}')
  pid=$(ps -o pid= --ppid "$shell" | tr -d ' ')
  [ -n "$pid" ] || fail_net "no banqi-play in $1's pane"
  kill -9 "$pid"
  wait_on "$1" '^rc=137$'
  wait_on "$other" "^The line to $1 is lost"
  keys_to "$other" Escape
  wait_on "$other" '^Leave\?'
  keys_to "$other" Escape
  wait_on "$other" '^rc=0$'
}

# resume_both BOARD: --resume on both sides, the host first; both show
# BOARD again.
resume_both() {
  local name
  for name in hana jo; do
    line_to "$name" clear
    line_to "$name" "$play --lang=en --pieces=letters --resume; echo rc=\$?"
  done
  same_board "" hana jo
  [ "$now" = "$1" ] || fail_net "the game resumed elsewhere: $now, not $1"
  cursor_hana=0 cursor_jo=0
}

host hana
join jo
play_moves hana jo "$seed" 6
before=$now
kill_side hana jo
resume_both "$before"
play_moves hana jo "$seed" 4
before=$now
kill_side jo hana
resume_both "$before"
play_moves hana jo "$seed"
[ -n "$ended" ] || fail_net "the game did not end"
echo "$(wc -l <"$work/played") moves, killed twice: $(joined_of hana | grep -m1 'the deal checks' | sed 's/ *$//')"
keys_to hana Space
keys_to jo Space
wait_on hana '^rc=0$'
wait_on jo '^rc=0$'

hr=$(record_of hana)
jr=$(record_of jo)
[ "$(echo "$hr" | wc -l)" = 1 ] && [ "$(echo "$jr" | wc -l)" = 1 ] || fail_net "a side kept more than one game"
while read -r _ move; do echo "$move"; done <"$work/played" >"$work/played.moves"
cmp -s "$work/played.moves" <(moves_of "$hr" | sed 's/(.*//') || fail_net "the host's record lost moves"
cmp -s <(moves_of "$hr") <(moves_of "$jr") || fail_net "the two records hold other moves"
deal=$(tag_of "$hr" Deal)
[ ${#deal} = 32 ] && [ "${deal//[KGMRNCPkgmrncp]/}" = "" ] || fail_net "the deal is not whole: $deal"
for tag in Deal Result Termination HostCommitments JoinCommitments HostOpenings JoinOpenings; do
  [ "$(tag_of "$hr" $tag)" = "$(tag_of "$jr" $tag)" ] || fail_net "the records' $tag differ"
done
echo "records whole and agreeing: $(tag_of "$hr" Termination), deal $deal"
