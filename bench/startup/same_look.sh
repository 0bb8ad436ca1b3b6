#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that the floor window looks exactly like the calculator's: each is
# started alone on a fresh private Xvfb, with the pointer off the window, and
# a picture of the whole screen is taken once it is drawn. The two pictures
# must be the same file; they are kept for a look.
# Usage: bench/startup/same_look.sh [BUILD_DIR [PICTURE_DIR]]
set -euo pipefail
build_dir=${1:-build-release}
pictures=${2:-$build_dir/bench/startup/pictures}
screenshot=$build_dir/tests/screenshot
mkdir -p "$pictures"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

picture() {  # picture PROGRAM FILE
  local number xvfb_pid program_pid
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 20 number <&"$fd"
  DISPLAY=":$number" xdotool mousemove 1020 760
  DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$1" 2>/dev/null &
  program_pid=$!
  DISPLAY=":$number" timeout 20 xdotool search --sync --onlyvisible --name '^Calculator$' \
    > /dev/null
  sleep 2  # drawn by then, on any machine this runs on
  DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$screenshot" "$2"
  kill "$program_pid" "$xvfb_pid"
  wait "$program_pid" "$xvfb_pid" 2>/dev/null || true
}

picture "$build_dir/calculator" "$pictures/calculator.png"
picture "$build_dir/bench/startup/floor_window" "$pictures/floor_window.png"
if cmp -s "$pictures/calculator.png" "$pictures/floor_window.png"; then
  echo "floor_window looks like the calculator, pixel for pixel ($pictures)"
else
  echo "floor_window does not look like the calculator: see $pictures" >&2
  exit 1
fi
