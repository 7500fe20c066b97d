#!/usr/bin/env bash
# banqi-play and the mouse in a real xterm (under Xvfb), clicked with
# XTEST as a person clicks: a left click on a face-down cell flips it,
# and once banqi-play has gone, however it went (Esc Esc, Ctrl-C, the
# game's end, SIGTERM, SIGHUP, SIGSEGV, SIGABRT), xterm reports no more
# clicks: a click then reaches the shell's next program as nothing.
set -u
play=$(realpath "$1")

. "$(dirname "$0")/xterm.sh"
xvfb_start

pieces='^[將帥士仕象相車硨馬傌包炮卒兵]$'
# b1's glyph, row 6 column 29 of the screen (from 0); b2 is two rows down.
b1=(6 29)
b2=(8 29)

for way in Escape C-c end TERM HUP SEGV ABRT; do
  # banqi-play on a fixed deal, its exit status, then a raw reader of
  # what the terminal sends next. The shell outlives a Ctrl-C.
  start "$way" +cjk_width "trap : INT
ulimit -c 0
clear
bash -c 'echo \$\$ >$work/$way/pid; exec env BANQI_SEED=1 XDG_DATA_HOME=$work/$way/data $play'
echo \$? >$work/$way/rc
stty raw -echo
echo >$work/$way/reading
exec dd bs=1 of=$work/$way/after 2>/dev/null"
  dump_until '死子：'
  # A refused key: once its message shows, banqi-play reads keys, so
  # reporting is on.
  press x
  dump_until '無效的按鍵'
  click "${b1[@]}"
  deadline=$((SECONDS + WAIT))
  until [[ "$(at "${b1[@]}")" =~ $pieces ]]; do
    [ $SECONDS -lt $deadline ] || fail "$way: a click on b1 did not flip it"
    sleep 0.1
    dump_until '死子：'
  done

  case $way in
    Escape) press Escape; press Escape ;;
    C-c) press ctrl+c ;;
    end) press g; press g; dump_until '認輸，'; press x ;;  # not the question 要認輸嗎
    *) kill -"$way" "$(cat "$dir/pid")" ;;
  esac
  deadline=$((SECONDS + WAIT))
  until [ -s "$dir/reading" ]; do
    [ $SECONDS -lt $deadline ] || fail "$way: banqi-play did not end"
    sleep 0.05
  done
  rc=$(cat "$dir/rc")
  case $way in
    Escape|end) expected=0 ;;
    C-c) expected=$((128 + $(kill -l INT))) ;;
    # AddressSanitizer takes a SIGSEGV itself, reports it and exits 1.
    SEGV) expected=$([ -n "${BANQI_SANITIZED:-}" ] && echo 1 || echo $((128 + $(kill -l SEGV)))) ;;
    *) expected=$((128 + $(kill -l "$way"))) ;;
  esac
  [ "$rc" = "$expected" ] || fail "$way: banqi-play exited $rc, not $expected"

  # A click, then a key: xterm sends in the order they came, so once the
  # key is read, so would the click's report be.
  click "${b2[@]}"
  press z
  deadline=$((SECONDS + WAIT))
  until grep -q z "$dir/after" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "$way: the key after the click never came"
    sleep 0.05
  done
  if grep -q $'\e\\[<' "$dir/after"; then
    fail "$way: mouse reporting left on: $(od -c "$dir/after" | head -3)"
  fi
  kill "${pids[-1]}" 2>/dev/null
  echo "xterm mouse, $way: ok"
done
echo "xterm_mouse: ok"
