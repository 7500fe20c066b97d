#!/usr/bin/env bash
# Hostile records: control characters (an escape sequence that would set
# the terminal's title, DEL, C1 in UTF-8 and as a bare byte) in each tag,
# in a move and in a file's name. banqi-play --resume FILE and --replay
# FILE refuse each before drawing anything: exit status 2, one line on
# standard error that holds no control byte but its newline (what it
# quotes escaped, \x1b), nothing on standard output, the file untouched.
# And --stats, with the same in the name of the player's record.
set -u
play=$1
record=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data HOME=$work
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

title=$'\e]0;owned\a'
del=$'\x7f'
c1=$'\xc2\x9b'  # CSI as U+009B
raw=$'\x9b'     # CSI as a byte of an 8-bit terminal code

# hostile NAME FROM TO [FILE]: the fixture with FROM replaced by TO, in
# FILE (hostile.banqi by default).
hostile() {
  local text
  text=$(cat "$record")
  [[ $text == *"$2"* ]] || { fail "$1: no '$2' in the fixture"; return 1; }
  printf '%s\n' "${text/"$2"/"$3"}" >"$work/${4:-hostile.banqi}"
}

# check NAME FILE [QUOTED]: both options refuse FILE as told above; the
# message holds QUOTED, the escaped form of what it quotes, when given.
check() {
  local name=$1 file=$work/$2 quoted=${3:-}
  cp "$file" "$work/before"
  for option in --resume --replay; do
    "$play" "$option" "$file" </dev/null >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 2 ] || fail "$name, $option: exit status $rc"
    [ -s "$work/out" ] && fail "$name, $option: wrote to standard output"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$name, $option: not one line: $(od -c "$work/err")"
    LC_ALL=C grep -q '[^ -~]' "$work/err" &&
      fail "$name, $option: a control byte on standard error: $(od -c "$work/err")"
    grep -q '^banqi-play: ' "$work/err" || fail "$name, $option: $(cat -v "$work/err")"
    [ -z "$quoted" ] || grep -qF -- "$quoted" "$work/err" ||
      fail "$name, $option: '$quoted' not in $(cat -v "$work/err")"
    cmp -s "$file" "$work/before" || fail "$name, $option: the file changed"
  done
  rm -f "$file"
}

# Each tag in turn, then an unknown one.
for tag in Event Date Red Black Rules Deal Result Termination TakeBacks; do
  line=$(grep "^\[$tag \"" "$record")
  for evil in "$title" "$del" "$c1"; do
    hostile "$tag" "$line" "${line%\"]}$evil\"]" && check "$tag" hostile.banqi
  done
done
hostile "a tag of its own" '[Event ' "[Site \"$title\"]"$'\n[Event ' && check Site hostile.banqi
hostile "a bare C1 byte" 'banqi-play' "banqi-play$raw" && check "a bare C1 byte" hostile.banqi

# A move, which the message quotes.
hostile "a move" ' 2. e4(m) ' " 2. e4(m)$title " &&
  check "a move" hostile.banqi '"e4(m)\x1b]0;owned\x07" is no move'
hostile "a move with C1" ' 2. e4(m) ' " 2. e4$c1(m) " &&
  check "a move with C1" hostile.banqi '"e4\xc2\x9b(m)" is no move'
hostile "a move with DEL" ' 2. e4(m) ' " 2. e4(m)$del " && check "a move with DEL" hostile.banqi '\x7f'

# A file's name, which every message quotes.
name="game$title.banqi"
hostile "a file's name" '[Deal ' '[Deal "" ' "$name" &&
  check "a file's name" "$name" 'game\x1b]0;owned\x07.banqi:6: '

# The player's record, which --stats names when it cannot read it, in a
# folder whose name holds the title sequence.
data=$work/data$title
mkdir -p "$data/banqi"
printf 'level-1 1 0 0\nlevel-1 1 0 0\n' >"$data/banqi/stats"
XDG_DATA_HOME=$data "$play" --stats </dev/null >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" = 2 ] || fail "--stats: exit status $rc"
LC_ALL=C grep -q '[^ -~]' "$work/err" && fail "--stats: a control byte on standard error: $(od -c "$work/err")"
grep -qF 'data\x1b]0;owned\x07/banqi/stats:2: ' "$work/err" || fail "--stats: $(cat -v "$work/err")"

exit $failed
