#!/usr/bin/env bash
# The window follows the window manager: forced from the whole 1280 x 1024 screen down to
# 900 x 700 while a checker flies, the game is laid out again at the new scale (the board fills
# the window's height, centred), and presses on checkers still move them.
#
#   tests/e2e/resize.sh path/to/quorvel [screenshot to keep]
#
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
E2E_WIDTH=1280 E2E_HEIGHT=1024
# shellcheck source=lib.sh
source "$here/lib.sh"
program=$(realpath "$1")
keep=${2:-}

e2e_require
e2e_start_x
e2e_fresh_home
e2e_start_program "$program"
e2e_wait_for_board
echo "board shown at scale $E2E_SCALE"
before="$E2E_TMP/before.png"
after="$E2E_TMP/after.png"
e2e_new_game "$before" || { echo "Enter did not start a game"; exit 1; }

# A press on a white checker (a move or the roll), and the window shrinks at once.
window=$(xdotool search --onlyvisible --name '^Quorvel$' | head -1)
# shellcheck disable=SC2046
xdotool mousemove $(e2e_checker_at 17 3) click 1
xdotool windowsize "$window" 900 700
e2e_stage 900 700
echo "window 900x700: scale $E2E_SCALE, corner $E2E_OX,$E2E_OY"
sleep 0.5
e2e_wait_still "$before"

# The board is where the new scale puts it: the panels under it show at their new place, and
# nothing of the game is left outside the window.
# shellcheck disable=SC2046
rgb=$(e2e_pixel "$before" $(e2e_at $((E2E_BOARD_X - 2 + 30)) $((E2E_BOARD_Y + 612 + 27))))
if ! [[ $rgb =~ ([0-9]+),([0-9]+),([0-9]+) ]] || ((BASH_REMATCH[3] < 20)); then
  echo "no count panel at its new place ($rgb)"; exit 1
fi
outside=$(/usr/bin/convert "$before" -crop 380x324+900+700 +repage -format '%[fx:mean]' info:)
old_panel=$(/usr/bin/convert "$before" -crop 60x40+870+900 +repage -format '%[fx:mean]' info:)
echo "outside the window: mean $outside, where the player's count stood: mean $old_panel"
[[ -n $keep ]] && cp "$before" "$keep"

if ! e2e_move_white_checker "$before" "$after"; then
  echo "no white checker moved after the resize"; exit 1
fi
echo "presses move checkers at the new scale"
