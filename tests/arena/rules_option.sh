#!/usr/bin/env bash
# banqi-arena --rules: an unknown rule set exits 2 with one line naming
# the known ones; a known one plays and is named in the report.
set -euo pipefail
arena=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

for bad in taiwan+blitz chain taiwan+olympiad ''; do
    status=0
    "$arena" --rules "$bad" level1 random 2 >/dev/null 2>"$err" || status=$?
    [[ $status == 2 ]] || { echo "FAIL: --rules '$bad' exited $status" >&2; exit 1; }
    [[ $(wc -l <"$err") == 1 ]] || { echo "FAIL: --rules '$bad' said:" >&2; cat "$err" >&2; exit 1; }
    grep -q 'taiwan, olympiad; options chain, rush' "$err" ||
        { echo "FAIL: --rules '$bad' names not the known ones:" >&2; cat "$err" >&2; exit 1; }
done

report=$("$arena" --movetime 5 --rules rush+olympiad greedy random 2 2>/dev/null)
grep -q '^greedy vs random, rules olympiad+rush: 2 games' <<<"$report" ||
    { echo "FAIL: the report names no rule set:" >&2; echo "$report" >&2; exit 1; }
