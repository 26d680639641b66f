#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots that show the game filling large screens: a game in
# progress on a 1920 x 1080 screen, and on a 3840 x 2160 screen at device pixel ratio 2
# (QT_SCALE_FACTOR=2), each at full size.
#
#   tests/e2e/screenshots-large.sh path/to/quorvel [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
out=$(realpath -m "${2:-$here/../../docs/screenshots}")
mkdir -p "$out"

if (($# < 3)); then
  "$0" "$program" "$out" 1920x1080 screen-1920x1080
  "$0" "$program" "$out" 3840x2160 screen-3840x2160-ratio2 QT_SCALE_FACTOR=2
  exit 0
fi
E2E_WIDTH=${3%x*} E2E_HEIGHT=${3#*x}
name=$4
E2E_ENV=${5:-}
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_require
e2e_start_x
e2e_fresh_home
printf 'Player\r\n' >"$E2E_HOME/data/quorvel/user.txt"
xdotool mousemove $((E2E_WIDTH - 2)) $((E2E_HEIGHT - 2))
e2e_start_program "$program"
e2e_wait_for_board
e2e_new_game "$E2E_TMP/before.png" || { echo "no game started"; exit 1; }
e2e_move_white_checker "$E2E_TMP/before.png" "$E2E_TMP/after.png" || true
xdotool mousemove $((E2E_WIDTH - 2)) $((E2E_HEIGHT - 2))
sleep 1.5  # the hint fades
e2e_wait_still "$E2E_TMP/shot.png"
/usr/bin/convert "$E2E_TMP/shot.png" -strip "PNG24:$out/$name.png"
echo "wrote $out/$name.png"
