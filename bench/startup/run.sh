#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the calculator against two floors, on a private Xvfb: the floor
# window, which looks exactly like the calculator's from Qt alone, and the
# bare window of the same make-up without style sheets or fonts. Each is
# launched alternately N times (after one warm-up each), timed from exec until
# its window is mapped, its resident memory read one second later; then the
# instructions to its first map request are counted three times with
# callgrind, whose counts a busy machine does not disturb (they differ from run
# to run by a few tenths of a per cent, as the X server's replies and the
# threads interleave). Prints the medians, the extremes, the median counts and
# the calculator's ratios to the floor.
# Both run inside a private session bus, as on a desktop: without one, the
# first use of accessibility makes libdbus start a bus of its own (dbus-launch),
# which costs tens of milliseconds that no desktop user pays.
# It measures on a machine with the icon themes every desktop has (Adwaita,
# Breeze, hicolor), which it installs first (scripts/install-deps) and names:
# a program that asks a theme for an icon pays for the themes at start-up.
# Usage: bench/startup/run.sh [BUILD_DIR [N]]   (a Release build, say)
set -euo pipefail
if [ -z "${STARTUP_PRIVATE_BUS:-}" ]; then
  "$(dirname "$0")/../../scripts/install-deps"
  themes=(adwaita-icon-theme breeze-icon-theme hicolor-icon-theme)
  echo "Icon themes installed: $(dpkg-query -W -f='${Package} ${Version}, ' "${themes[@]}" |
    sed 's/, $//')"
  STARTUP_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
build_dir=${1:-build-release}
rounds=${2:-15}
map_time=$build_dir/bench/startup/map_time
programs=("$build_dir/bench/startup/bare_window" "$build_dir/bench/startup/floor_window"
  "$build_dir/calculator")

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
read -r -t 20 number <&3
export DISPLAY=":$number"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT

results=$(mktemp)
for program in "${programs[@]}"; do "$map_time" "$program" > /dev/null; done  # warm the caches
for ((i = 0; i < rounds; i++)); do
  for program in "${programs[@]}"; do
    echo "$(basename "$program") $("$map_time" "$program" 2>/dev/null)" >> "$results"
  done
done

# The instructions from exec to the first map request (callgrind dumps its
# counts on entering xcb_map_window); the program is ended once they are written.
instructions() {  # instructions PROGRAM
  local out
  out=$(mktemp -d)
  valgrind --tool=callgrind --dump-before=xcb_map_window \
    --callgrind-out-file="$out/callgrind.out" "$1" > /dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 600); do
    grep -qs '^totals:' "$out/callgrind.out.1" && break
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk '/^totals:/ { print $2 }' "$out/callgrind.out.1"
  rm -rf "$out"
}
for _ in 1 2 3; do
  for program in "${programs[@]}"; do
    echo "$(basename "$program") $(instructions "$program")" >> "$results.ir"
  done
done

summary() {  # summary NAME COLUMN: median min max
  awk -v name="$1" '$1 == name { print $'"$2"' }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                             printf "%.1f %.1f %.1f", m, v[1], v[NR] }'
}
printf '%-12s %10s %16s %12s %16s\n' program "map ms" "min-max ms" "RSS MiB" "instructions"
for name in bare_window floor_window calculator; do
  read -r ms ms_min ms_max <<< "$(summary "$name" 2)"
  read -r kib _ _ <<< "$(summary "$name" 3)"
  ir=$(awk -v name="$name" '$1 == name { print $2 }' "$results.ir" | sort -n | sed -n 2p)
  printf '%-12s %10s %16s %12.1f %16s\n' "$name" "$ms" "$ms_min-$ms_max" \
    "$(echo "$kib / 1024" | bc -l)" "$ir"
  declare "ms_$name=$ms" "kib_$name=$kib" "ir_$name=$ir"
done
printf 'calculator / floor_window: instructions %.3f, map time %.3f, memory %.3f  (%d rounds)\n' \
  "$(echo "$ir_calculator / $ir_floor_window" | bc -l)" \
  "$(echo "$ms_calculator / $ms_floor_window" | bc -l)" \
  "$(echo "$kib_calculator / $kib_floor_window" | bc -l)" "$rounds"
rm -f "$results" "$results.ir"
