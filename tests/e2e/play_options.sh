#!/usr/bin/env bash
# banqi-play's command line as a shell sees it: --help and --version print
# and exit 0; a mistake gets one line on standard error and exit status 2.
# None of them draws anything: standard output holds only what is asked.
set -u
play=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# run ARGS...: the program in English with its input closed, outputs
# kept apart.
run() { "$play" --lang=en "$@" </dev/null >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
fail() { echo "FAIL: $*" >&2; failed=1; }

# --help in each language: its first line, every option, 80 columns.
while read -r lang usage; do
  run --help --lang="$lang"
  [ "$(cat "$work/rc")" = 0 ] || fail "--help in $lang: exit status $(cat "$work/rc")"
  [ -s "$work/err" ] && fail "--help in $lang wrote to standard error: $(cat "$work/err")"
  head -1 "$work/out" | grep -Eq "^$usage ?banqi-play " || fail "--help in $lang: $(head -1 "$work/out")"
  for option in --computer --level --resume --no-save --replay --stats --lang --pieces --rules --annotate --threads --depth --help --version; do
    grep -q -- "$option" "$work/out" || fail "--help in $lang does not describe $option"
  done
  [ "$(LC_ALL=C.UTF-8 wc -L <"$work/out")" -le 80 ] || fail "--help in $lang: a line past 80 columns"
done <<'END'
en Usage:
zh_TW 用法：
zh_CN 用法：
END

run --version
[ "$(cat "$work/rc")" = 0 ] || fail "--version: exit status $(cat "$work/rc")"
[ "$(cat "$work/out")" = "banqi-play $version" ] || fail "--version: $(cat "$work/out")"

# Each mistake: its arguments, then the words its message must hold.
while IFS='|' read -r args words; do
  # shellcheck disable=SC2086  # the arguments are words
  run $args
  rc=$(cat "$work/rc")
  [ "$rc" = 2 ] || fail "$args: exit status $rc"
  [ -s "$work/out" ] && fail "$args: wrote to standard output: $(od -c "$work/out" | head -3)"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$args: not one line on standard error: $(cat "$work/err")"
  grep -qF -- "banqi-play: $words" "$work/err" || fail "$args: message: $(cat "$work/err")"
done <<'CASES'
--level 0|the level must be a number from 1 to 5, not '0'
--level six|the level must be a number from 1 to 5, not 'six'
-c --level|the level needs a number from 1 to 5
--colour|cannot understand '--colour'
-z|unknown option '-z'
--computer=last|--computer takes only =first
now|unexpected argument 'now'
--resume --computer|--resume goes on against the game's own opponent and level
--resume -l 2|--resume goes on against the game's own opponent and level
--resume a b|unexpected argument 'b'
--resume=|--resume= needs a file
--replay|--replay needs a game record's file
--stats -c|--replay, --stats, --resume and a game against the computer are one at a time
--lang=fr|--lang takes zh_TW, zh_CN or en, not 'fr'
--pieces words|--pieces takes letters or glyphs, not 'words'
CASES

# A mistake in the player's language: the locale's, or --lang's when it
# comes before the mistake; English for a locale of no Chinese catalog.
while IFS='|' read -r locale args words; do
  # shellcheck disable=SC2086  # the arguments are words
  env -u LANGUAGE -u LC_MESSAGES LC_ALL="$locale" "$play" $args </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" = 2 ] && [ ! -s "$work/out" ] && [ "$(cat "$work/err")" = "banqi-play: $words" ] ||
    fail "$locale $args: $rc $(cat "$work/err")"
done <<'CASES'
C.UTF-8|--level 9|等級必須是 1 到 5 的數字，不是「9」（請看 banqi-play --help）
zh_TW.UTF-8|--computer=last|--computer 只接受 =first，不接受「last」（請看 banqi-play --help）
zh_CN.UTF-8|--level 9|等级必须是 1 到 5 的数字，不是“9”（请看 banqi-play --help）
fr_FR.UTF-8|--level 9|the level must be a number from 1 to 5, not '9' (see banqi-play --help)
C.UTF-8|--lang=en --level 9|the level must be a number from 1 to 5, not '9' (see banqi-play --help)
en_US.UTF-8|--lang=zh_CN --stats -c|--replay、--stats、--resume 与和电脑对弈一次只能选一项（请看 banqi-play --help）
en_US.UTF-8|--lang=zh_TW --resume=|--resume= 需要一個檔案（請看 banqi-play --help）
CASES

# --resume FILE with a file that holds no unfinished game: each bad record
# (made from a good one by a sed script) gets one line naming the file and
# what is wrong, and the line where the record has one; the file stays as
# it was.
cat >"$work/good.banqi" <<'RECORD'
[Event "banqi-play"]
[Date "2026.12.12"]
[Red "banqi-engine level 1"]
[Black "Player"]
[Rules "banqi-play: fifty quiet moves draw"]
[Deal "kNRmmpKGpPRppgrCNPMcMnPcGpPgCPrn"]
[Result "*"]
[Termination "unfinished"]
[TakeBacks "0"]

1. a1(k) h1(G) 2. b1(N) g1(K) *
RECORD
while IFS='|' read -r what script words; do
  sed "$script" "$work/good.banqi" >"$work/bad.banqi"
  [ "$what" = "a line of a megabyte" ] && printf '{%01000000d}\n' 0 >>"$work/bad.banqi"
  cp "$work/bad.banqi" "$work/bad.copy"
  run --resume "$work/bad.banqi"
  rc=$(cat "$work/rc")
  [ "$rc" = 2 ] || fail "$what: exit status $rc"
  [ -s "$work/out" ] && fail "$what: wrote to standard output: $(od -c "$work/out" | head -3)"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: not one line on standard error: $(head -c 300 "$work/err")"
  grep -qF -- "banqi-play: $work/bad.banqi:$words" "$work/err" || fail "$what: message: $(cat "$work/err")"
  cmp -s "$work/bad.banqi" "$work/bad.copy" || fail "$what: the file was changed"
done <<'CASES'
cut short|$ s/ \*$//|12: the record ends before its result
not UTF-8|s/h1(G)/{\xff} h1(G)/|11: the text is not UTF-8
an illegal move|s/b1(N)/a1a3/|11: the move a1a3 is not legal there
an unreadable move|s/g1(K)/g1(K) c1(x)/|11: "c1(x)" is no move
a deal of 31 pieces|s/kNRm/kNR/|6: the deal is not 32 pieces
a deal of two black generals|s/kNRm/kkRm/|6: the deal is not the 32 pieces of a set
a flip that disagrees with the deal|s/a1(k)/a1(K)/|11: the flip a1(K) disagrees with the deal
a result tag that disagrees with the moves|s/Result "\*"/Result "1-0"/|11: the moves end in * but the Result tag says 1-0
a result that disagrees with how the game ended|s/"\*"/"0-1"/; s/"unfinished"/"gave up"/; s/ \*$/ 0-1/|11: the result 0-1 disagrees
a line of a megabyte||12: a line longer than 20512 characters
a finished game|s/"\*"/"1-0"/; s/"unfinished"/"gave up"/; s/ \*$/ 1-0/| the game is over (1-0)
no player's game|s/"Player"/"banqi-engine level 2"/| both sides are banqi-engine
CASES
run --resume "$work/none.banqi"
[ "$(cat "$work/rc")" = 2 ] && grep -qF "banqi-play: $work/none.banqi: cannot be read" "$work/err" ||
  fail "a file that is not there: $(cat "$work/rc") $(cat "$work/err")"

# Nothing to resume: one line, exit status 1, nothing on standard output.
mkdir "$work/data"
XDG_DATA_HOME=$work/data run --resume
[ "$(cat "$work/rc")" = 1 ] && [ ! -s "$work/out" ] &&
  [ "$(cat "$work/err")" = "banqi-play: no unfinished game to resume in $work/data/banqi/games" ] ||
  fail "nothing to resume: $(cat "$work/rc") $(cat "$work/err")"

# Not on a terminal (banqi-play </dev/null | cat): one line on standard
# error, exit status 1, nothing on standard output, nothing kept on disk;
# a game to resume and one to replay the same. --stats still prints.
cp "$work/good.banqi" "$work/resume.banqi"
mkdir -p "$work/piped"
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086  # the arguments are words
  XDG_DATA_HOME=$work/piped "$play" --lang=en $args </dev/null 2>"$work/err" | cat >"$work/out"
  rc=${PIPESTATUS[0]}
  [ "$rc" = 1 ] || fail "$what, piped: exit status $rc"
  [ -s "$work/out" ] && fail "$what, piped: wrote to standard output: $(od -c "$work/out" | head -3)"
  [ "$(cat "$work/err")" = "banqi-play: standard input and output must be a terminal: the game is played on the screen with its keys" ] ||
    fail "$what, piped: $(cat "$work/err")"
done <<CASES
a game for two|
against the computer|--computer --level 2
no save|--no-save
a resumed game|--resume $work/resume.banqi
a replay|--replay $work/resume.banqi
CASES
[ -z "$(find "$work/piped" -mindepth 1)" ] || fail "piped: something was kept on disk: $(find "$work/piped")"
cmp -s "$work/good.banqi" "$work/resume.banqi" || fail "piped: the resumed game's file was changed"
XDG_DATA_HOME=$work/piped "$play" --stats </dev/null 2>"$work/err" | cat >"$work/out"
rc=${PIPESTATUS[0]}
[ "$rc" = 0 ] && [ "$(wc -l <"$work/out")" = 6 ] || fail "--stats, piped: exit status $rc, $(cat "$work/out" "$work/err")"

# --annotate needs no terminal: the record with its review on standard
# output, progress on standard error, a line each ten moves and at the
# end; a record it cannot read is refused, its name escaped, exit 2.
run --annotate "$work/good.banqi" --depth 1 --threads 2
[ "$(cat "$work/rc")" = 0 ] || fail "--annotate: exit status $(cat "$work/rc"): $(cat "$work/err")"
grep -q '^1\. a1(k)?*  *{best [a-h][1-4][a-h1-4]* [^}]*; played [^}]*} h1(G)' "$work/out" ||
  fail "--annotate: $(cat "$work/out")"
[ "$(cat "$work/err")" = "banqi-play: reviewed 4 of 4 moves" ] || fail "--annotate's progress: $(cat "$work/err")"
run --annotate "$work/no"$'\e'"where.banqi"
[ "$(cat "$work/rc")" = 2 ] && [ ! -s "$work/out" ] &&
  grep -qF "banqi-play: $work/no\\x1bwhere.banqi: cannot be read" "$work/err" ||
  fail "--annotate of no file: $(cat "$work/rc") $(od -c "$work/err" | head -5)"

[ $failed = 0 ] && echo "play_options: ok"
exit $failed
