#!/usr/bin/env bash
# The settings screen, the nickname dialog, the statistics and the results history in the real
# program on a virtual 1024 x 768 screen: rows changed by mouse, a nickname typed, each screen
# closed with its button or Escape; the files they write are checked. With an output folder the
# screenshots of the three screens and the dialog are kept there.
#
#   tests/e2e/screens.sh path/to/quorvel [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
program=$(realpath "$1")
out=${2:+$(realpath -m "$2")}

e2e_require
e2e_start_x

shot="$E2E_TMP/shot.png"
save() {  # name
  [[ -n $out ]] || return 0
  mkdir -p "$out"
  /usr/bin/convert "$shot" -strip -colors 256 "PNG8:$out/$1.png"
  echo "wrote $out/$1.png"
}
fail() { echo "FAIL: $*"; exit 1; }
# A press in the middle of a round button whose box starts at (x, y) on the screen's page.
press() { xdotool mousemove $(($1 + 18)) $(($2 + 18)) click 1; sleep 0.3; }
byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

e2e_fresh_home
dir="$E2E_HOME/data/quorvel"
printf 'Player\r\n' >"$dir/user.txt"
{
  printf '\tNickname\tScore\tLength\tDate\tTime\tDuration\tRating\tExperience\t\r\n'
  printf '1\tPlayer\t7 - 5\t7\t03-01-2026\t10:25:30\t00:25:30\t1534.12\t10\t\r\n'
  printf '2\tPlayer\t3 - 4\t5\t02-28-2026\t21:02:11\t00:41:05\t1519.80\t3\t\r\n'
  printf '3\tPlayer\t3 - 1\t3\t02-27-2026\t18:40:52\t00:12:44\t1527.03\t3\t\r\n'
  for ((r = 4; r <= 22; r++)); do printf '%d\t\t\t\t\t\t\t\t\t\r\n' "$r"; done
} >"$dir/history.csv"
xdotool mousemove 1020 760
e2e_start_program "$program"
e2e_wait_for_board

# The settings screen by its key: speed slow -> instant, board blue -> grey, log file on, match
# size 3 -> 4, the cube off (which hides the Crawford and Jacoby buttons).
xdotool key t
sleep 0.8
press 270 128
press 270 408
press 710 408
press 710 248
press 710 128
xdotool mousemove 1020 760
sleep 0.5
e2e_shot "$shot"
save settings

# The nickname dialog: a new name, Enter is OK.
press 270 488
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 "Tester"
xdotool mousemove 1020 760
sleep 0.4
e2e_shot "$shot"
save nickname
xdotool key Return
sleep 0.5
# Escape closes the screen like its button: the settings and the nickname are written.
xdotool key Escape
sleep 1
f="$dir/quorvel.dat"
[[ $(byte "$f" 1) == 0 ]] || fail "checkers speed not instant"
[[ $(byte "$f" 21) == 1 ]] || fail "board not grey"
[[ $(byte "$f" 56) == 1 ]] || fail "log file not on"
[[ $(byte "$f" 6) == 4 ]] || fail "match size not 4"
[[ $(byte "$f" 5) == 0 ]] || fail "cube not off"
[[ $(cat "$dir/user.txt") == $'Tester\r' ]] || fail "nickname not written"

# The statistics of the opening throw, closed by its button.
xdotool key a
sleep 0.8
e2e_shot "$shot"
save statistics
press 490 705
sleep 0.5
# The history, with the won match in the player's colour, closed by Escape.
xdotool key r
sleep 0.8
e2e_shot "$shot"
save history
rgb=$(e2e_pixel "$shot" 512 40)
xdotool key Escape
sleep 0.5
e2e_shot "$E2E_TMP/after.png"
[[ $(e2e_pixel "$E2E_TMP/after.png" 512 40) != "$rgb" ]] || fail "the history did not close"
# The game screen answers again: a new game starts and a match of 4 begins in the log.
xdotool key Return
sleep 2
grep -q '^\*\*\*\*\*\*\*\* Match of 4 started at: ' "$dir/quorvellog.txt" || fail "no match start logged"
grep -q $'^Tester - Computer\r$' "$dir/quorvellog.txt" || fail "no names line"
e2e_stop_program
echo "screens: ok"
