#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots from the real program on a virtual 1024 x 768
# screen: the splash picture, the opening board in each board theme (each with another kind of
# checkers), a game in progress and the question panel.
#
#   tests/e2e/screenshots.sh path/to/quorvel [output folder]
#
# The game in progress and the main screenshot are full size; the others half size. All are
# reduced to 256 colours to stay small.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
program=$(realpath "$1")
out=$(realpath -m "${2:-$here/../../docs/screenshots}")
mkdir -p "$out"

e2e_require
e2e_start_x

save() {  # screenshot, name, scale
  /usr/bin/convert "$1" -strip -resize "$3" -colors 256 "PNG8:$out/$2.png"
  echo "wrote $out/$2.png"
}
pointer_away() { xdotool mousemove $((E2E_WIDTH - 2)) $((E2E_HEIGHT - 2)); }
start() {  # [board checkers]
  e2e_fresh_home
  printf 'Player\r\n' >"$E2E_HOME/data/quorvel/user.txt"
  if (($# == 2)); then e2e_write_settings "$1" "$2"; fi
  pointer_away
  e2e_start_program "$program"
}
shot="$E2E_TMP/shot.png"

# The splash picture, with the progress bar about half way.
start
for ((i = 0; i < 100; i++)); do
  xdotool search --name '^Quorvel$' >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 1.9
e2e_shot "$shot"
save "$shot" splash 50%

# The opening board: blue with bevelled checkers (the defaults), grey with simple ones, wood
# with marble ones.
e2e_wait_for_board
e2e_wait_still "$shot"
save "$shot" board-blue-bevel 50%
e2e_stop_program
for theme in "1 0 grey-simple" "2 2 wood-marble"; do
  read -r board checkers name <<<"$theme"
  start "$board" "$checkers"
  e2e_wait_for_board
  e2e_wait_still "$shot"
  save "$shot" "board-$name" 50%
  e2e_stop_program
done

# A game in progress, then the question panel over it.
start
e2e_wait_for_board
e2e_new_game "$E2E_TMP/before.png" || { echo "no game started"; exit 1; }
e2e_move_white_checker "$E2E_TMP/before.png" "$E2E_TMP/after.png" || true
pointer_away
sleep 1.5  # the hint fades
e2e_wait_still "$shot"
save "$shot" game 100%
xdotool key p
sleep 1
e2e_shot "$shot"
save "$shot" question 50%
e2e_stop_program
