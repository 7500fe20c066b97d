#!/usr/bin/env bash
# banqi-play in each of its languages (tmux, a pane wider than the screen):
# one game from a fixed deal through the first flip, a give-up question
# turned down, the captures and the win. After each move the screen must
# hold nothing past column 80 and only the language's own text: in Chinese
# no ASCII letter but the key names; in English with letters no Chinese
# character (the board's full-width cell labels are not). The sentences
# checked are read from the language's catalog (po/LANG.po).
set -u
export LC_ALL=C.UTF-8
play=$1
script_tool=$2
po_dir=$3

. "$(dirname "$0")/tmux.sh"
t new-session -d -x 100 -y 25 -s e2e \
  env -i PATH="$PATH" HOME="$work" XDG_DATA_HOME="$work/data" TERM=xterm-256color LC_ALL=C.UTF-8 \
  bash --norc --noprofile
t set-option -g status off
type_line "PS1='$ '"

"$script_tool" 1 >"$work/moves" || fail "no winning game for seed 1"
read -r _ winner _ reason _ <"$work/moves"
[ "$winner" = RED ] && [ "$reason" = nopieces, ] || fail "the game of seed 1 changed: $(head -1 "$work/moves")"

# text LANG MSGID [ARG...]: MSGID as LANG's catalog has it (English: the
# msgid), each %s filled with the next ARG.
text() {
  local lang=$1 id=$2 str
  shift 2
  if [ "$lang" = en ]; then
    str=$id
  else
    # The entry whose msgid is exactly id, outside any context.
    str=$(msgattrib --no-wrap --no-location "$po_dir/$lang.po" |
      awk -v want="msgid \"$id\"" '/^msgctxt /{ctx=1; next} $0 == want && !ctx {found=1; next}
        /^msgid /{ctx=0} found && /^msgstr "/{sub(/^msgstr "/, ""); sub(/"$/, ""); print; exit}')
    [ -n "$str" ] || fail "$lang.po has no '$id'"
  fi
  for arg in "$@"; do str=${str/\%s/$arg}; done
  printf '%s' "$str"
}
side() {  # side LANG RED|BLACK
  if [ "$2" = RED ]; then text "$1" Red; else text "$1" Black; fi
}

check_screen() {  # check_screen LANG PIECES WHEN
  local line
  while IFS= read -r line; do
    [ "$(printf '%s' "$line" | wc -L)" -le 80 ] || fail "$1, $3: past column 80: $line"
  done < <(screen)
  if [ "$1" = en ]; then
    [ "$2" = letters ] && screen | grep -qP '[\x{3001}-\x{303F}\x{3400}-\x{9FFF}\x{FF01}-\x{FF0F}\x{FF1A}-\x{FF20}]' &&
      fail "en, $3: a Chinese character on the screen"
  else
    screen | sed -E 's/(^|[^A-Za-z])(G|T|S|U|R|H|A|Esc)([^A-Za-z]|$)/\1\3/g; s/(^|[^A-Za-z])(G|T|S|U|R|H|A|Esc)([^A-Za-z]|$)/\1\3/g' |
      grep -q '[A-Za-z]' && fail "$1, $3: an ASCII word on the screen"
  fi
  return 0
}

# re TEXT: TEXT as an extended regular expression that matches it.
re() { printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g'; }

# game LANG PIECES ENV [OPTION]: the whole game in that language.
game() {
  local lang=$1 pieces=$2 name=$1-$2-$#
  t send-keys -t e2e "clear" Enter
  type_line "env $3 BANQI_SEED=1 $play --no-save ${4-}; echo \$? >$work/$name.rc"
  wait_for "^$(re "$(text "$lang" "The first player flips a piece: its colour is the first player's side.")")"
  check_screen "$lang" "$pieces" "the deal"
  local move=0 captured=false keyline next dead
  while IFS=$'\t' read -r keyline next dead _; do
    move=$((move + 1))
    # shellcheck disable=SC2086  # one word a key
    keys $keyline
    [ "$next" = END ] && break
    wait_for "$(text "$lang" "Turn: ")$(side "$lang" "$next")"
    if [ $move = 1 ]; then
      local first
      first=$([ "$next" = RED ] && echo BLACK || echo RED)
      wait_for "^$(re "$(text "$lang" "%s moves first, %s second." "$(side "$lang" $first)" "$(side "$lang" "$next")")")"
      keys G
      wait_for "^$(re "$(text "$lang" "%s, give up? Press G again to give up, any other key to go on." "$(side "$lang" "$next")")")"
      check_screen "$lang" "$pieces" "the give-up question"
      keys Left
      wait_for "^$(re "$(text "$lang" "The game goes on.")")"
    fi
    if [ "$dead" -gt 0 ] && ! $captured; then
      captured=true
      check_screen "$lang" "$pieces" "the first capture"
    fi
  done < <(tail -n +2 "$work/moves")
  wait_for "^$(re "$(text "$lang" "%s has no pieces left: %s wins." "$(side "$lang" BLACK)" "$(side "$lang" RED)")")"
  check_screen "$lang" "$pieces" "the end"
  $captured || fail "$name: no capture in the game"
  keys Space
  wait_file "$work/$name.rc"
  [ "$(cat "$work/$name.rc")" = 0 ] || fail "$name: exit status $(cat "$work/$name.rc")"
}

game zh_TW glyphs LC_ALL=C.UTF-8
game zh_CN glyphs "LANGUAGE=zh_CN:en LANG=zh_CN.UTF-8"
game en letters LC_ALL=en_US.UTF-8
game en letters LC_ALL=C.UTF-8 --lang=en  # the locale says Chinese
game en glyphs LC_ALL=en_GB.UTF-8 --pieces=glyphs
echo "one game in each language: nothing past column 80, no other language's text"
