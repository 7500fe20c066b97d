#!/usr/bin/env bash
# banqi-engine through a pipe: each answer must arrive before the next
# command is sent, which only holds when every line is flushed at once.
set -euo pipefail
engine=$1

coproc ENGINE { "$engine"; }
# Bash forgets ENGINE_PID once the program has ended, as it soon does
# after quit.
pid=$ENGINE_PID
exec {to}>&"${ENGINE[1]}" {from}<&"${ENGINE[0]}"

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
send() { printf '%s\n' "$1" >&"$to"; }
expect() {
    local line
    IFS= read -r -t 20 line <&"$from" || fail "no answer, expected: $1"
    [[ $line =~ ^$1$ ]] || fail "got '$line', expected: $1"
}

send banqi
expect 'id name banqi-engine .+'
expect 'option name Level type spin default 3 min 1 max 5'
expect 'option name MultiPV type spin default 1 min 1 max 64'
expect 'option name Rules type string default taiwan'
expect banqiok
send isready
expect readyok
send 'setoption name Level value 1'
send 'position XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 0 -'
send 'go depth 1'
expect 'info depth 1 score (cp -?|win |loss )[0-9]+ nodes [0-9]+ nps [0-9]+ time [0-9]+ pv .*'
expect 'bestmove [a-h][1-4]([a-h][1-4])?'
# The search runs beside the loop: isready is answered during go
# infinite, and stop brings its bestmove.
# The next line that is not an info line.
after_info() {
    while IFS= read -r -t 20 line <&"$from"; do
        [[ $line == info\ * ]] || return 0
    done
    fail "no answer after the info lines"
}
send 'go infinite'
send isready
after_info
[[ $line == readyok ]] || fail "got '$line', expected readyok"
send stop
after_info
[[ $line =~ ^bestmove\ [a-h][1-4]([a-h][1-4])?$ ]] || fail "got '$line' after stop"
send 'position 8/8/8/8 r 0 -'
expect 'error .+'
send quit
exec {to}>&-
wait "$pid" || fail "exit status $?"

# The options: help and version on standard output, anything else refused.
"$engine" --help | grep -q '^Usage: banqi-engine' || fail "--help"
[[ $("$engine" --version) =~ ^banqi-engine\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version"
status=0
"$engine" --level 3 </dev/null >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "an unknown option exits $status"
echo ok
