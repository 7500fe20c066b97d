#!/usr/bin/env bash
# The README's example session, run: its commands (the lines after "> ")
# go to banqi-engine at once, and the answers must be the README's other
# lines. What differs from run to run is left out of the comparison: the
# version, and the speed and time of each info line.
set -euo pipefail
engine=$1
readme=$2

# The first code block after the line that introduces the session.
session=$(awk '/^An example session/ { found = 1 } found && /^```$/ { if (inside) exit; inside = 1; next }
               inside' "$readme")
[[ -n $session ]] || { echo "FAIL: no example session in $readme" >&2; exit 1; }
normalize() {
    sed -E 's/^(id name banqi-engine) .*/\1 V/; s/ nps [0-9]+ time [0-9]+/ nps N time N/'
}
expected=$(grep -v '^> ' <<<"$session" | normalize)
actual=$(grep '^> ' <<<"$session" | cut -c3- | "$engine" | normalize)
if [[ $actual != "$expected" ]]; then
    echo "FAIL: the README's session differs from the engine's:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi
echo ok
