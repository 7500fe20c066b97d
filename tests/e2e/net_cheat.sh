#!/usr/bin/env bash
# banqi-play as host (tmux, 127.0.0.1) against a test peer that cheats in
# one way a game: an opening that does not match its commitment, a
# permutation naming a piece more than once, an illegal move, a bad MAC, a
# replayed message. Each is caught: the host's screen names it, the peer
# hears of it or is cut off, and the host's record keeps the evidence: the
# fault, the message that broke the game and both sides' commitments.
# A wrong code is refused on both sides and the host goes on waiting, for
# the next joiner.
set -u
export LC_ALL=C.UTF-8
play=$1
player=$2
cheat=$3

. "$(dirname "$0")/tmux.sh"
. "$(dirname "$0")/net.sh"
tmux_start
pane_start hana

# drive_host: plays the host's turns, as net-player picks them from its
# screen, until the peer has ended.
drive_host() {
  local deadline=$((SECONDS + TMUX_PANE_WAIT)) before answer
  cursor_hana=0
  while kill -0 "$peer" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail_net "the peer never ended"
    if screen_of hana | grep -Eq '^(Your move\.|You open the game)'; then
      before=$(board hana)
      screen_of hana >"$work/move.screen"
      answer=$("$player" move "$work/move.screen" "$cursor_hana" 1) || fail_net "no move for the host"
      # shellcheck disable=SC2086  # one word a key
      keys_to hana ${answer%%$'\t'*}
      answer=${answer#*$'\t'}
      cursor_hana=${answer%%$'\t'*}
      until [ "$(board hana)" != "$before" ] || screen_of hana | grep -q '^The game ends'; do
        [ $SECONDS -lt $deadline ] || fail_net "the host's move never showed"
        sleep 0.03
      done
    fi
    sleep 0.03
  done
  wait "$peer" || fail_net "the peer's cheat went unanswered: $(cat "$work/peer.out")"
}

# way|what the host's screen says|what its record says|the message the
# record keeps (a game message, or for a broken seal the whole line as it came)
while IFS='|' read -r way screen says evidence; do
  rm -rf "$work/hana"
  host hana
  "$cheat" "$port" "$code" "$way" >"$work/peer.out" 2>&1 &
  peer=$!
  drive_host
  wait_said hana "The game ends: .*$screen"
  r=$(record_of hana)
  grep -Eq "^\[Fault \"[A-Za-z]*: .*$says" "$r" || fail_net "$way: the record keeps no fault: $(grep Fault "$r")"
  tag_of "$r" FaultMessage | grep -Eq "$evidence" ||
    fail_net "$way: the record keeps another message: $(tag_of "$r" FaultMessage)"
  [ -n "$(tag_of "$r" HostCommitments)" ] && [ -n "$(tag_of "$r" JoinCommitments)" ] ||
    fail_net "$way: the record lacks the commitments"
  echo "$way: $(cat "$work/peer.out"); the record: $(grep '^\[Fault ' "$r")"
  # Leaves with a key; the status says the other side broke the rules.
  keys_to hana Space
  wait_on hana '^rc=3$'
done <<'CASES'
opening|Cheater sent an opening that does not match its commitment|the joiner's opening of entry [0-9]+ does not match its commitment|^open [0-9]+ [0-9]+ [0-9a-f]{32}$
twice|Cheater's secret order names a piece twice|the joiner's entries [0-9]+ and [0-9]+ both name|^open [0-9]+ [0-9]+ [0-9a-f]{32}$
illegal|Cheater made a move against the rules|against the rules|^move [a-h][1-4] -$
mac|a message from Cheater failed its check|a message with a bad MAC|^[0-9]+ move [a-h][1-4] - [0-9a-f]{64}$
replay|a message from Cheater failed its check|a message out of sequence|^[0-9]+ [a-z]+ .* [0-9a-f]{64}$
CASES

# A wrong code: the peer hears the refusal, the host says so and waits on;
# the next joiner, with the right code, gets the game.
rm -rf "$work/hana"
host hana
"$cheat" "$port" "$code" code >"$work/peer.out" 2>&1 || fail_net "the wrong code: $(cat "$work/peer.out")"
wait_on hana '^A wrong code came from 127\.0\.0\.1\.'
screen_of hana | grep -q '^Waiting for an opponent' || fail_net "the host stopped waiting"
[ -z "$(ls "$work/hana/banqi/games" 2>/dev/null)" ] || fail_net "a wrong code left a game behind"
"$cheat" "$port" "$code" illegal >"$work/peer.out" 2>&1 &
peer=$!
drive_host
wait_on hana "^The game ends: Cheater made a move against the rules"
echo "a wrong code refused; the host went on to a game with the next joiner"
