# Helpers for driving the play screen's cursor over the board as tmux
# shows it (the board's rows at lines 7, 9, 11 and 13, cells between │).
# Source after tmux.sh.

# path FROM TO: the arrows that take the cursor from one cell to another.
path() {
  local out=() dr=$(($2 / 8 - $1 / 8)) dc=$(($2 % 8 - $1 % 8))
  for ((; dr < 0; dr++)); do out+=(Up); done
  for ((; dr > 0; dr--)); do out+=(Down); done
  for ((; dc < 0; dc++)); do out+=(Left); done
  for ((; dc > 0; dc--)); do out+=(Right); done
  echo "${out[*]}"
}

# back_arrows KEYS: the arrows that undo KEYS' way (in reverse, each the
# other way); the cell under the cursor follows.
back_arrows() {
  local reversed=() key
  for key in $1; do
    case $key in
      Up) reversed=(Down "${reversed[@]}") ;;
      Down) reversed=(Up "${reversed[@]}") ;;
      Left) reversed=(Right "${reversed[@]}") ;;
      Right) reversed=(Left "${reversed[@]}") ;;
    esac
  done
  echo "${reversed[*]}"
}

# first_hidden: "row column" of the first face-down cell on the board.
first_hidden() {
  local r c cells
  for r in 0 1 2 3; do
    IFS='│' read -ra cells <<<"$(screen | sed -n "$((7 + 2 * r))p")"
    for c in 0 1 2 3 4 5 6 7; do
      [[ ${cells[$((c + 1))]} == *●* ]] && { echo "$r $c"; return; }
    done
  done
}
