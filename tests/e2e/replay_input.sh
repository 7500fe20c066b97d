#!/usr/bin/env bash
# banqi-play --replay on records that are not whole games: each bad file
# gets exit status 2, one line on standard error naming the file, the line
# and what is wrong, nothing on standard output (nothing drawn), and the
# file left as it was. Each case is the good record of a finished game
# spoiled one way.
set -u
play=$1
good=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# spoil NAME LINE WHAT COMMAND...: the good record through COMMAND as
# $work/NAME.banqi; the message must name line LINE and hold WHAT.
spoil() {
  local name=$1 line=$2 what=$3 file="$work/$1.banqi"
  shift 3
  "$@" <"$good" >"$file"
  cp "$file" "$work/before"
  "$play" --replay "$file" </dev/null >"$work/out" 2>"$work/err"
  local rc=$?
  [ $rc = 2 ] || fail "$name: exit status $rc"
  [ -s "$work/out" ] && fail "$name: wrote to standard output: $(head -c 200 "$work/out" | od -c | head -3)"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$name: not one line on standard error: $(head -c 300 "$work/err")"
  grep -qF -- "banqi-play: $file:$line: " "$work/err" || fail "$name: no file and line $line: $(cat "$work/err")"
  grep -qiF -- "$what" "$work/err" || fail "$name: does not say '$what': $(cat "$work/err")"
  cmp -s "$file" "$work/before" || fail "$name: the file was changed"
}

spoil truncated 13 'cut short' head -n 12
spoil not-utf8 11 'UTF-8' sed '11s/^/{\xff} /'
spoil illegal 11 'a3a4' sed '11s/2\. e4(m)/2. a3a4/'
spoil unreadable 11 'a9' sed '11s/2\. e4(m)/2. a9(m)/'
spoil deal 6 'Deal' sed '6s/"GM/"KM/'
spoil flip 11 'a3(P)' sed '11s/a3(p)/a3(P)/'
spoil result 18 'result' sed '18s/1-0$/0-1/'
spoil long-line 10 'long' awk 'NR == 10 { printf "{"; for (i = 0; i < 16384; i++) printf "%064d", 0; print "}" } { print }'

"$play" --replay "$work/none.banqi" </dev/null >"$work/out" 2>"$work/err"
[ $? = 2 ] && grep -qF "$work/none.banqi" "$work/err" || fail "a missing file: $(cat "$work/err")"

[ $failed = 0 ] && echo "replay_input: ok"
exit $failed
