#!/usr/bin/env bash
# The manual pages, as the build made them from man/*.6.in and *.5.in: one
# for each installed program and each file format, each rendering without
# a warning from groff or mandoc, with a NAME line that man's index
# (lexgrog) reads.
set -u
dir=$1; shift
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/make.sh"
pages "$@"

for program in "${programs[@]/%/.6}" "${formats[@]/%/.5}"; do
  page=$dir/$program
  program=${program%.*}
  [ -f "$page" ] || fail "$program has no manual page (man/${page##*/}.in)"
  grep -q '@[A-Z_]*@' "$page" && fail "${page##*/}: a variable left unfilled: $(grep -o '@[A-Z_]*@' "$page" | head -1)"

  out=$(groff -man -t -ww -z -Tutf8 "$page" 2>&1)
  [ -z "$out" ] || fail "groff on ${page##*/}: $out"
  out=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc on ${page##*/}: $out"
  [ -z "$out" ] || fail "mandoc on ${page##*/}: $out"

  name=$(lexgrog "$page") || fail "lexgrog cannot read ${page##*/}'s NAME: $name"
  [[ "$name" == *": \"$program - "* ]] || fail "${page##*/}'s NAME line: $name"
  [ -s "$page.gz" ] && zcat "$page.gz" | cmp -s - "$page" || fail "${page##*/}.gz does not hold ${page##*/}"
done
echo "man_pages: ok"
