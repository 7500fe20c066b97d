#!/usr/bin/env bash
# banqi and banqi-play in a real xterm (under Xvfb), once with East Asian
# ambiguous characters one column wide and once two (-cjk_width): the
# dealt table's frame lines up and is 34 columns wide, and the play
# screen's title, column letters, row labels, frame corners, cells and
# instruction lines are at the columns of its layout.
set -u
banqi=$(realpath "$1")
play=$(realpath "$2")

. "$(dirname "$0")/xterm.sh"
xvfb_start

for option in +cjk_width -cjk_width; do
  width=$([ "$option" = +cjk_width ] && echo narrow || echo wide)
  # The dealt table: from row 0, 34 columns, every frame glyph at a
  # column that is a multiple of 4, nothing past column 33.
  # banqi takes an xterm whose answer to its width question comes past its
  # bound for one that shows the ambiguous characters narrow, and adds the
  # fills; a busy X server may answer that late, so a wide xterm's table
  # with fills is dealt again, twice at most.
  for try in 1 2 3; do
    start "table-$width-$try" "$option" "clear; $banqi"
    dump_until 'Press'
    [ "$option" = +cjk_width ] || [ "$(at 0 1)" != '─' ] || [ $try = 3 ] && break
    kill "${pids[-1]}" 2>/dev/null
  done
  for r in 0 2 4 6 8; do
    case $r in 0) l='┌' m='┬' e='┐';; 8) l='└' m='┴' e='┘';; *) l='├' m='┼' e='┤';; esac
    expect $r 0 "$l"
    for c in 4 8 12 16 20 24 28; do expect $r $c "$m"; done
    expect $r 32 "$e"
  done
  for r in 1 3 5 7; do
    for c in 0 4 8 12 16 20 24 28 32; do expect $r $c '│'; done
    for c in 2 6 10 14 18 22 26 30; do
      [[ "$(at $r $c)" =~ ^[將帥士仕象相車硨馬傌包炮卒兵]$ ]] || fail "$dir: no piece at row $r column $c"
    done
  done
  awk '$1 <= 8 && $2 > 33 { exit 1 }' "$cells" || fail "$dir: the table is wider than 34 columns"
  if [ "$option" = +cjk_width ]; then
    expect 0 1 '─'  # one column wide: the fill continues the rule
  else
    [ -z "$(at 0 1)" ] || fail "$dir: a fill after a wide glyph"
  fi
  kill "${pids[-1]}" 2>/dev/null

  # The play screen, and a flip.
  # Its game kept in the test's folder, one for each width.
  start "play-$width" "$option" "clear; XDG_DATA_HOME=$work/play-$width.data BANQI_SEED=1 $play"
  dump_until '死子：'
  expect 1 31 '暗'; expect 1 47 '棋'
  for i in 0 1 2 3 4 5 6 7; do
    letters=ａｂｃｄｅｆｇｈ
    expect 4 $((25 + 4 * i)) "${letters:i:1}"
  done
  expect 5 23 '┌'; expect 5 55 '┐'; expect 13 23 '└'; expect 13 55 '┘'
  for i in 0 1 2 3; do
    labels=１２３４
    expect $((6 + 2 * i)) 21 "${labels:i:1}"
    for c in 23 27 31 35 39 43 47 51 55; do expect $((6 + 2 * i)) $c '│'; done
    for c in 25 29 33 37 41 45 49 53; do expect $((6 + 2 * i)) $c '●'; done
  done
  expect 17 14 '請'; expect 17 58 'G'
  expect 18 18 '按'; expect 18 21 'T'; expect 18 58 'E'
  # A key event can go astray on a busy X server: pressed again only if
  # nothing came of it for a while (a second Space is refused on 將).
  for try in 1 2 3; do
    press space
    dump_until '將0' $((WAIT / 3)) try && break  # the general counted out
  done
  [ "$(at 6 25)" = '將' ] || fail "$dir: Space did not flip a1"
  expect 6 25 '將'; expect 6 29 '●'; expect 6 27 '│'
  expect 3 23 '紅'  # 輪到：紅方
  kill "${pids[-1]}" 2>/dev/null
  echo "xterm $option (ambiguous $width): ok"
done
echo "xterm_widths: ok"
