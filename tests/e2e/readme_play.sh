#!/usr/bin/env bash
# The README's examples of banqi-play, against the program: the picture at
# its top is the screen after the moves below, the player's record it
# shows is what --stats prints for its file, and the manual pages it names
# are built, with the version filled in.
set -u
export LC_ALL=C.UTF-8
play=$1
readme=$2
man_dir=$3

. "$(dirname "$0")/tmux.sh"

# block LINE: the first code block after the line that starts with LINE.
block() {
  awk -v start="$1" 'index($0, start) == 1 { found = 1 }
                     found && /^```$/ { if (inside) exit; inside = 1; next }
                     inside' "$readme"
}

# The picture: a game for two from BANQI_SEED=7. Red flips a1, b1, c1 and
# c2 are flipped in turn, then b2 and a2; red's soldier on c2 takes b2,
# black's soldier on a2 takes a1.
picture=$(block 'A game for two, eight moves in')
[ -n "$picture" ] || fail "no picture in $readme"
tmux_start
type_line "clear; BANQI_SEED=7 $play"
wait_reading banqi-play
keys Space Right Space Right Space Down Space Left Space Left Space
keys Right Right Space Left Space Left Space Up Space
# The screen without its blank lines at the end.
shown() { screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
deadline=$((SECONDS + TMUX_PANE_WAIT))
until [ "$(shown)" = "$picture" ]; do
  if [ $SECONDS -ge $deadline ]; then
    diff <(echo "$picture") <(shown) >&2
    fail "the README's picture is not the screen (the diff above: < README, > screen)"
  fi
  sleep 0.1
done
keys Escape Escape

# The player's record: the file as the README shows it, and --stats.
example=$(block 'a game'"'"'s record is. For instance')
[ -n "$example" ] || fail "no player's record example in $readme"
mkdir -p "$work/stats/banqi"
sed -n '/^\$ cat /,/^\$ /{/^\$ /d;p}' <<<"$example" >"$work/stats/banqi/stats"
expected=$(sed -n '/--stats$/,${/--stats$/d;p}' <<<"$example")
[ -s "$work/stats/banqi/stats" ] && [ -n "$expected" ] || fail "the record example has no file or no output"
# Standard output is a pipe: UTF-8.
actual=$(XDG_DATA_HOME=$work/stats "$play" --stats)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2
  fail "--stats differs from the README's (the diff above: < README, > program)"
fi

# The manual pages: each one named is built, its version filled in.
pages=$(grep -o 'build/man/[a-z-]*\.[56]\|banqi[a-z-]*\.[56]\b' "$readme" | sed 's|build/man/||' | sort -u)
[ -n "$pages" ] || fail "no manual page named in $readme"
for page in $pages; do
  [ -s "$man_dir/$page" ] || fail "the README names $page, which is not in $man_dir"
  grep -q '@[A-Z_]*@' "$man_dir/$page" && fail "$man_dir/$page still holds a template's @VARIABLE@"
done
echo ok
