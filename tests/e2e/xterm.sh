# Helpers for end-to-end tests in a real xterm, on an X server of their
# own (Xvfb). Source it, then call xvfb_start. $work is a scratch folder;
# it, the server and the xterms go away when the test exits. What xterm
# shows is read back from its SVG screen dump (CSI 11 i), which places
# every cell. Keys and clicks come through XTEST, as a person's do: xterm
# honours synthetic events only with allowSendEvents, which also turns
# off the mouse reporting programs ask of it.

export LC_ALL=C.UTF-8
WAIT=${XTERM_WAIT:-30}  # seconds before a wait gives up

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -n "${cells:-}" ] && [ -f "$cells" ] && show_rows >&2; exit 1; }

# A display of our own: Xvfb picks a free number and writes it on fd 3.
# Without -noreset it would reset when the last xterm goes, and refuse
# the next one meanwhile.
# Where the X tools are missing (no X at all) there is nothing to run:
# the test says so and exits 77, which ctest counts as skipped.
xvfb_start() {
  local tool
  for tool in Xvfb xterm xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool here"; exit 77; }
  done
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  local deadline=$((SECONDS + WAIT))
  until [ -s "$work/display" ]; do
    [ $SECONDS -lt $deadline ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
  done
  export DISPLAY=:$(head -1 "$work/display")
}

# svg_cells SVG: one line "row col character" for every cell that shows
# one, counted from 0 (the right half of a wide character shows none).
svg_cells() {
  awk '
    /viewBox=/ { match($0, /viewBox=.0 0 [0-9]+ [0-9]+/); split(substr($0, RSTART + 9, RLENGTH - 9), v, " ")
                 cw = (v[3] - 4) / 80; ch = (v[4] - 4) / 25 }
    /<text / {
      match($0, /x=.[0-9]+/); x = substr($0, RSTART + 3, RLENGTH - 3)
      match($0, /y=.[0-9]+/); y = substr($0, RSTART + 3, RLENGTH - 3)
      t = $0; sub(/.*<text [^>]*>/, "", t); sub(/<\/text>.*/, "", t)
      if (t != "" && t != " ") print int((y - 2) / ch), int((x - 2) / cw + 0.5), t
    }' "$1"
}

# start NAME OPTION COMMAND: runs COMMAND in an 80 x 25 xterm at the
# screen's top left with the ambiguous-width OPTION (+cjk_width or
# -cjk_width), in $dir ($work/NAME); the xterm's tty is in $dir/tty.
start() {
  dir=$work/$1
  mkdir -p "$dir"
  printf '%s\n' "tty >$dir/tty" "$3" "sleep 60" >"$dir/run.sh"
  (cd "$dir" && exec xterm "$2" -geometry 80x25+0+0 -T "banqi-test-$1" -e bash "$dir/run.sh") &
  pids+=($!)
  local deadline=$((SECONDS + WAIT))
  until [ -s "$dir/tty" ]; do
    [ $SECONDS -lt $deadline ] || fail "$1: xterm did not start"
    kill -0 "${pids[-1]}" 2>/dev/null || fail "$1: xterm ended at its start"
    sleep 0.05
  done
}

# dump_until PATTERN [SECONDS]: asks xterm for screen dumps until one
# shows PATTERN (an extended regex over the cells' characters); its cells
# go to $cells. Fails after SECONDS (default $WAIT), or returns 1 with a
# third argument "try".
dump_until() {
  local deadline=$((SECONDS + ${2:-$WAIT})) svg
  cells=$dir/cells
  while :; do
    rm -f "$dir"/xterm.*.svg
    printf '\033[11i' >"$(cat "$dir/tty")"
    local until=$((SECONDS + 5))
    while :; do
      svg=$(ls "$dir"/xterm.*.svg 2>/dev/null | head -1)
      [ -n "$svg" ] && grep -q '</svg>' "$svg" && break
      [ $SECONDS -lt $until ] || break
      sleep 0.05
    done
    if [ -n "$svg" ] && [ -f "$svg" ]; then
      svg_cells "$svg" >"$cells"
      awk '{ print $3 }' "$cells" | tr -d '\n' | grep -Eq -- "$1" && return 0
    fi
    if [ $SECONDS -ge $deadline ]; then
      [ "${3:-}" = try ] && return 1
      fail "$dir: timed out waiting for: $1"
    fi
    sleep 0.2
  done
}

# The character xterm shows at ROW COL, "" for none.
at() { awk -v r="$1" -v c="$2" '$1 == r && $2 == c { print $3 }' "$cells"; }
expect() { [ "$(at "$1" "$2")" = "$3" ] || fail "$dir: row $1 column $2 shows '$(at "$1" "$2")', expected '$3'"; }
show_rows() { awk '{ printf "%d:%d %s\n", $1, $2, $3 }' "$cells" | head -400; }

# The xterm of the current run, by its title. Without a window manager
# its text area, the window the SVG dump draws, begins at its own origin.
xterm_window() {
  local wid
  wid=$(xdotool search --name "^banqi-test-${dir##*/}\$" | head -1)
  [ -n "$wid" ] || fail "$dir: no xterm window"
  echo "$wid"
}

# press KEY: the pointer onto the xterm (the keyboard goes to the window
# under it: there is no window manager) and KEY pressed.
press() { xdotool mousemove --window "$(xterm_window)" 20 20 key "$1"; }

# click ROW COL: a left click in the middle of the cell at ROW COL (from
# 0). The window is the 80 x 25 cells and xterm's inner border of 2
# pixels all round (the SVG dump has units of its own).
click() {
  local wid WIDTH HEIGHT
  wid=$(xterm_window)
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  xdotool mousemove --window "$wid" \
    "$(awk -v c="$2" -v w="$WIDTH" 'BEGIN { print int(2 + (c + 0.5) * (w - 4) / 80) }')" \
    "$(awk -v r="$1" -v h="$HEIGHT" 'BEGIN { print int(2 + (r + 0.5) * (h - 4) / 25) }')" click 1
}
