#!/usr/bin/env bash
# Frame times and CPU of the real window on a 3840 x 2160 virtual screen: once with the game
# filling the screen at ratio 1 (2.81 device pixels a pixel), once at device pixel ratio 2
# (QT_SCALE_FACTOR=2), once at --scale=1. The computer plays a whole game for both sides.
#
#   bench/screen-bench.sh build/bench/qv_screen_bench [games]
set -euo pipefail
bench=$(realpath "$1")
games=${2:-1}
tmp=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
read -r n <"$tmp/display"
export DISPLAY=":$n"

xvfb_cpu() {  # clock ticks the X server has used
  awk '{ print $14 + $15 }' "/proc/$xvfb/stat"
}

run() {  # label, environment...
  local label=$1 home
  shift
  home="$tmp/home-$RANDOM"
  mkdir -p "$home/data" "$home/state" "$home/runtime"
  chmod 700 "$home/runtime"
  echo "== $label"
  local x0 x1
  x0=$(xvfb_cpu)
  env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" HOME="$home" "$@" \
    "$bench" --games "$games" ${BENCH_ARGS:-}
  x1=$(xvfb_cpu)
  echo "X server CPU: $(( (x1 - x0) * 1000 / $(getconf CLK_TCK) )) ms"
}

run "3840x2160, ratio 1: the game fills the screen"
run "3840x2160, ratio 2 (QT_SCALE_FACTOR=2)" QT_SCALE_FACTOR=2
BENCH_ARGS=--scale=1 run "3840x2160, ratio 1, --scale=1 (the original size)"
