#!/usr/bin/env bash
# banqi-play over the network in a real terminal (tmux, two panes on
# 127.0.0.1): a whole game by keys on both sides to its end, each move
# picked from what that side's screen shows. After every move both
# screens show the same board; at the end both records hold the same
# moves, the same complete deal, and the same commitments and openings,
# and both screens say the deal checks. BANQI_TEST_SEED picks other moves.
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

host hana
join jo
play_moves hana jo "$seed"
[ -n "$ended" ] || fail_net "the game did not end"
echo "a whole game of $(wc -l <"$work/played") moves: $(joined_of hana | grep -m1 'the deal checks' | sed 's/ *$//')"

# Both screens end the same way; both leave with a key and exit 0.
[ "$(joined_of hana | grep 'the deal checks')" = "$(joined_of jo | grep 'the deal checks')" ] ||
  fail_net "the two screens tell another end"
keys_to hana Space
keys_to jo Space
wait_on hana '^rc=0$'
wait_on jo '^rc=0$'

hr=$(record_of hana)
jr=$(record_of jo)
[ -n "$hr" ] && [ -n "$jr" ] || fail_net "a side kept no record"
[ "$(moves_of "$hr" | wc -l)" = "$(wc -l <"$work/played")" ] ||
  fail_net "the host's record holds $(moves_of "$hr" | wc -l) moves, $(wc -l <"$work/played") were played"
cmp -s <(moves_of "$hr") <(moves_of "$jr") || fail_net "the two records hold other moves"
deal=$(tag_of "$hr" Deal)
[ ${#deal} = 32 ] && [ "${deal//[KGMRNCPkgmrncp]/}" = "" ] || fail_net "the host's deal is not whole: $deal"
[ "$(tag_of "$jr" Deal)" = "$deal" ] || fail_net "the deals differ: $deal, $(tag_of "$jr" Deal)"
for tag in Red Black Rules Result Termination HostCommitments JoinCommitments HostOpenings JoinOpenings; do
  [ -n "$(tag_of "$hr" $tag)" ] || fail_net "the host's record has no $tag"
  [ "$(tag_of "$hr" $tag)" = "$(tag_of "$jr" $tag)" ] || fail_net "the records' $tag differ"
done
# The moves the screens made are the records': each flip with the piece
# the deal holds there.
while read -r _ move; do echo "$move"; done <"$work/played" >"$work/played.moves"
cmp -s "$work/played.moves" <(moves_of "$hr" | sed 's/(.*//') ||
  fail_net "the record's moves are not those played"
# The secrets stay beside the records, the owner's alone.
for r in "$hr" "$jr"; do
  [ "$(stat -c %a "$r.secret")" = 600 ] || fail_net "$r.secret is mode $(stat -c %a "$r.secret")"
done
echo "records agree: $(tag_of "$hr" Termination), deal $deal"
