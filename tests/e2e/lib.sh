# Shared by the scripts that drive the real program on a virtual X screen. Source it, then call
# e2e_start_x, e2e_start_game_program and the helpers below; everything started is stopped on
# exit, and the program keeps its files in a temporary folder.
#
# Needs Xvfb, xdotool and ImageMagick (import, convert, compare); e2e_require exits with 77 (a
# skipped test for CTest) when one is missing.

E2E_WIDTH=${E2E_WIDTH:-1024}
E2E_HEIGHT=${E2E_HEIGHT:-768}
# The board's corner in the game's 1024 x 768 layout.
E2E_BOARD_X=133
E2E_BOARD_Y=84
# Options for the program (--scale=1 ...), and variables for its environment
# (QT_SCALE_FACTOR=2 ...).
E2E_ARGS=${E2E_ARGS:-}
E2E_ENV=${E2E_ENV:-}

# How the program shows its 1024 x 768 layout on the window: scale and corner, in screen pixels.
# The window covers the screen, or the size given ($1 x $2); $3 is a fixed scale (--scale).
e2e_stage() {
  local w=${1:-$E2E_WIDTH} h=${2:-$E2E_HEIGHT} fixed=${3:-}
  [[ -z $fixed && $E2E_ARGS =~ --scale=([0-9.]+) ]] && fixed=${BASH_REMATCH[1]}
  read -r E2E_SCALE E2E_OX E2E_OY < <(awk -v w="$w" -v h="$h" -v f="$fixed" 'BEGIN {
    s = (f != "") ? f : ((w / 1024 < h / 768) ? w / 1024 : h / 768)
    printf "%.10f %d %d\n", s, int((w - int(1024 * s + 0.5)) / 2), int((h - int(768 * s + 0.5)) / 2)
  }')
}
e2e_stage

# Screen pixel of a point of the layout: "x y".
e2e_at() {
  awk -v x="$1" -v y="$2" -v s="$E2E_SCALE" -v ox="$E2E_OX" -v oy="$E2E_OY" \
    'BEGIN { printf "%d %d\n", ox + int(x * s + 0.5), oy + int(y * s + 0.5) }'
}

# A length of the layout in screen pixels.
e2e_len() {
  awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN { printf "%d\n", int(n * s + 0.5) }'
}

e2e_require() {
  local tool
  for tool in Xvfb xdotool /usr/bin/import /usr/bin/convert /usr/bin/compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

e2e_cleanup() {
  if [[ -n ${E2E_PROGRAM_PID:-} ]]; then
    kill "$E2E_PROGRAM_PID" 2>/dev/null || true
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
  fi
  if [[ -n ${E2E_XVFB_PID:-} ]]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  [[ -n ${E2E_TMP:-} ]] && rm -rf "$E2E_TMP"
  return 0
}

# A virtual screen of its own; sets DISPLAY.
e2e_start_x() {
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  local fifo="$E2E_TMP/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_WIDTH}x${E2E_HEIGHT}x24" -nolisten tcp 3>"$fifo" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local n
  read -r -t 20 n <"$fifo" || { echo "Xvfb did not start"; cat "$E2E_TMP/xvfb.log"; exit 1; }
  export DISPLAY=":$n"
}

# Fresh folders for the program's files (its settings, nickname, saved game), and for the
# single-instance guard, so no real player's files are touched.
e2e_fresh_home() {
  E2E_HOME="$E2E_TMP/home-$RANDOM"
  mkdir -p "$E2E_HOME/data/quorvel" "$E2E_HOME/state" "$E2E_HOME/runtime"
  chmod 700 "$E2E_HOME/runtime"
}

# Starts the program in the current fresh home.
e2e_start_program() {
  local program=$1
  # Under the sanitizers, what Qt and the X libraries keep until the end is not a leak of ours.
  env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    XDG_DATA_HOME="$E2E_HOME/data" XDG_STATE_HOME="$E2E_HOME/state" \
    XDG_RUNTIME_DIR="$E2E_HOME/runtime" HOME="$E2E_HOME" $E2E_ENV \
    "$program" $E2E_ARGS >"$E2E_HOME/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
}

e2e_stop_program() {
  if [[ -n ${E2E_PROGRAM_PID:-} ]]; then
    kill "$E2E_PROGRAM_PID" 2>/dev/null || true
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
    E2E_PROGRAM_PID=
  fi
}

e2e_shot() {
  /usr/bin/import -window root "$1"
}

# The colour of one pixel of a screenshot, as ImageMagick writes it.
e2e_pixel() {
  /usr/bin/convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Waits until the game screen has replaced the splash picture, then for the end of the start-up
# sequence. The count panel left of the score lies outside the splash picture: black while the
# splash shows, dark blue once the panels are there (before the window maps, the bare screen is
# black and white).
e2e_wait_for_board() {
  local shot="$E2E_TMP/wait.png" i rgb r g b
  for ((i = 0; i < 300; i++)); do
    if [[ -n ${E2E_PROGRAM_PID:-} ]] && ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
      echo "the program ended early:"; cat "$E2E_HOME/program.log"; exit 1
    fi
    e2e_shot "$shot"
    # shellcheck disable=SC2046
    rgb=$(e2e_pixel "$shot" $(e2e_at $((E2E_BOARD_X - 2 + 30)) $((E2E_BOARD_Y + 612 + 27))))
    if [[ $rgb =~ ([0-9]+),([0-9]+),([0-9]+) ]]; then
      r=${BASH_REMATCH[1]} g=${BASH_REMATCH[2]} b=${BASH_REMATCH[3]}
      if ((b >= 20 && b > r && b > g)); then
        sleep 0.6
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "the board never appeared"; cat "$E2E_HOME/program.log"; exit 1
}

# Pixels that differ (beyond a little noise) between the same square of two screenshots, in
# pixels of the layout (x, y screen pixels; size and the count layout pixels).
e2e_region_diff() {
  local a=$1 b=$2 x=$3 y=$4 size n
  size=$(e2e_len "${5:-30}")
  local geometry="${size}x${size}+$((x - size / 2))+$((y - size / 2))"
  /usr/bin/convert "$a" -crop "$geometry" +repage "$E2E_TMP/ra.png"
  /usr/bin/convert "$b" -crop "$geometry" +repage "$E2E_TMP/rb.png"
  n=$(/usr/bin/compare -metric AE -fuzz 8% "$E2E_TMP/ra.png" "$E2E_TMP/rb.png" null: 2>&1 || true)
  awk -v n="$n" -v s="$E2E_SCALE" 'BEGIN { printf "%d\n", n / (s * s) }'
}

# Waits until nothing moves on the board (two screenshots 0.4 s apart agree) and leaves the
# last screenshot in $1.
e2e_wait_still() {
  local out=$1 prev="$E2E_TMP/still.png" i diff bx by
  read -r bx by <<<"$(e2e_at "$E2E_BOARD_X" "$E2E_BOARD_Y")"
  local board="$(e2e_len 758)x$(e2e_len 600)+${bx}+${by}"
  e2e_shot "$prev"
  for ((i = 0; i < 150; i++)); do
    sleep 0.4
    e2e_shot "$out"
    diff=$(/usr/bin/compare -metric AE -fuzz 2% "$prev[$board]" "$out[$board]" null: 2>&1 || true)
    [[ $diff == 0 ]] && return 0
    cp "$out" "$prev"
  done
  echo "the board never came to rest"; exit 1
}

# Screen position of the top checker of a stack of n on a point, with the board not flipped.
e2e_checker_at() {
  local point=$1 n=$2
  local -a slotx=(0 31 84 137 190 243 296 411 464 517 570 623 676)
  local -a offset=(0 0 51 102 153 204 26 77 128 179 51 102 153 77 128 102)
  local slot x y
  if ((point <= 12)); then slot=$((13 - point)); else slot=$((37 - point)); fi
  if ((slot <= 12)); then
    x=${slotx[$slot]}; y=$((30 + offset[n]))
  else
    x=${slotx[$((25 - slot))]}; y=$((520 - offset[n]))
  fi
  e2e_at $((E2E_BOARD_X + x + 25)) $((E2E_BOARD_Y + y + 25))
}

# Writes the settings file with a board theme and a kind of checkers, every other option at its
# default.
e2e_write_settings() {
  local board=$1 checkers=$2
  local f="$E2E_HOME/data/quorvel/quorvel.dat"
  {
    printf '\x00\x02\x01\x01\x01\x01'           # flip, speed, dice, bar display, info, cube
    printf '\x03\x00\x00\x00'                   # match size 3
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'   # scores
    printf '\x00\x01\x01'                       # first move, left button, autosave
    printf "\\x0$board\\x0$checkers"            # board, checkers
    printf '\x02\x01\x01\x00\x00'               # level, backgammon, Crawford, Jacoby, white dice
    printf '\x00\x00\x00\x00\x00\x70\x97\x40'   # rating 1500.0
    printf '\x00\x00\x00\x00'                   # experience
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'   # check values (a mismatch keeps 1500 and 0)
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x00\x01\x01\x4b\x4b'               # log, sound, voices, volumes 75
  } >"$f"
}

# Presses on the top checker of each white stack of the starting position, with either button,
# until one of them has left its place: the first press may only roll the dice, and a die may be
# blocked. The board comes to rest between presses, and only the player's own checkers can leave
# those places. $1: a screenshot of the board at rest before; $2 receives the one after.
# Fails when no checker moved.
e2e_move_white_checker() {
  local before=$1 after=$2 round stack button x y watched wx wy changed
  local -a stacks=("17 3" "19 5" "12 5" "1 2")
  for round in 1 2 3; do
    for stack in "${stacks[@]}"; do
      for button in 1 3; do
        # shellcheck disable=SC2086
        read -r x y <<<"$(e2e_checker_at $stack)"
        xdotool mousemove "$x" "$y" click "$button"
        sleep 0.3
        e2e_wait_still "$after"
        for watched in "${stacks[@]}"; do
          # shellcheck disable=SC2086
          read -r wx wy <<<"$(e2e_checker_at $watched)"
          changed=$(e2e_region_diff "$before" "$after" "$wx" "$wy")
          if ((changed > 200)); then
            echo "a white checker left point ${watched% *} ($changed pixels changed)"
            return 0
          fi
        done
      done
    done
  done
  return 1
}

# Starts a game with Enter from the board at rest and waits for the board to rest again; $1
# receives that screenshot. Fails when no game started (the player's pip count under the board
# lights up when one does).
e2e_new_game() {
  local out=$1 idle="$E2E_TMP/idle.png" lit
  e2e_wait_still "$idle"
  xdotool key Return
  sleep 1
  e2e_wait_still "$out"  # the opening throw, and the computer's first move when it opens
  # shellcheck disable=SC2046
  lit=$(e2e_region_diff "$idle" "$out" $(e2e_at 858 723) 44)
  ((lit >= 100))
}
