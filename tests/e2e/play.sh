#!/usr/bin/env bash
# The real program on a virtual X screen: it starts, shows the board, Enter starts a game, and
# presses on white checkers move them, as screenshots show.
#
#   tests/e2e/play.sh path/to/quorvel [WIDTHxHEIGHT [program options]]
#
# The screen is 1024 x 768 unless given; the board fills it, or keeps its size with --scale=1.
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if (($# >= 2)); then
  E2E_WIDTH=${2%x*} E2E_HEIGHT=${2#*x}
  E2E_ARGS="${*:3}"
fi
# shellcheck source=lib.sh
source "$here/lib.sh"
program=$(realpath "$1")
echo "screen ${E2E_WIDTH}x${E2E_HEIGHT}, scale $E2E_SCALE, corner $E2E_OX,$E2E_OY"

e2e_require
e2e_start_x
e2e_fresh_home
e2e_start_program "$program"
e2e_wait_for_board
echo "board shown"

before="$E2E_TMP/before.png"
after="$E2E_TMP/after.png"
keep() { [[ -n ${E2E_KEEP:-} ]] && cp "$before" "$after" "$E2E_KEEP/" 2>/dev/null; return 0; }
if ! e2e_new_game "$before"; then
  echo "Enter did not start a game"
  keep
  exit 1
fi
echo "game started"
if ! e2e_move_white_checker "$before" "$after"; then
  echo "no white checker moved"
  keep
  exit 1
fi
keep

# P asks whether to resign; a click on the panel's No button (where the layout puts it) closes
# the panel and the game goes on.
asked="$E2E_TMP/asked.png"
answered="$E2E_TMP/answered.png"
xdotool key p
sleep 1.5
e2e_shot "$asked"
# shellcheck disable=SC2046
xdotool mousemove $(e2e_at 541 446) click 1
sleep 1
e2e_wait_still "$answered"
# shellcheck disable=SC2046
closed=$(e2e_region_diff "$asked" "$answered" $(e2e_at 512 330) 60)
if ((closed < 500)); then
  echo "the No button did not close the question panel ($closed pixels changed)"
  exit 1
fi
echo "No closed the question panel"

# X quits through the exit command: the match game is saved for the next start.
xdotool key x
for ((i = 0; i < 100; i++)); do
  kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
  echo "X did not end the program"
  exit 1
fi
wait "$E2E_PROGRAM_PID" || { echo "the program ended with an error"; exit 1; }
E2E_PROGRAM_PID=
if [[ ! -s $E2E_HOME/state/quorvel/kelmi.dlg ]]; then
  echo "the game in progress was not saved at the exit"
  exit 1
fi
echo "X saved the game and ended the program"
