#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the calculator against a bare Qt window of the same make-up, on
# a private Xvfb: both launched alternately N times (after one warm-up each),
# each timed from exec until its window is mapped, its resident memory read
# one second later. Prints the medians, the extremes and the ratios.
# Both run inside a private session bus, as on a desktop: without one, the
# first use of accessibility makes libdbus start a bus of its own (dbus-launch),
# which costs tens of milliseconds that no desktop user pays.
# Usage: bench/startup/run.sh [BUILD_DIR [N]]   (a Release build, say)
set -euo pipefail
if [ -z "${STARTUP_PRIVATE_BUS:-}" ]; then
  STARTUP_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
build_dir=${1:-build-release}
rounds=${2:-15}
map_time=$build_dir/bench/startup/map_time
programs=("$build_dir/bench/startup/bare_window" "$build_dir/calculator")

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

summary() {  # summary NAME COLUMN: median min max
  awk -v name="$1" '$1 == name { print $'"$2"' }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                             printf "%.1f %.1f %.1f", m, v[1], v[NR] }'
}
read -r bare_ms bare_ms_min bare_ms_max <<< "$(summary bare_window 2)"
read -r calc_ms calc_ms_min calc_ms_max <<< "$(summary calculator 2)"
read -r bare_kib _ _ <<< "$(summary bare_window 3)"
read -r calc_kib _ _ <<< "$(summary calculator 3)"
printf '%-12s %10s %16s %12s\n' program "map ms" "min-max ms" "RSS MiB"
printf '%-12s %10s %16s %12.1f\n' bare_window "$bare_ms" "$bare_ms_min-$bare_ms_max" \
  "$(echo "$bare_kib / 1024" | bc -l)"
printf '%-12s %10s %16s %12.1f\n' calculator "$calc_ms" "$calc_ms_min-$calc_ms_max" \
  "$(echo "$calc_kib / 1024" | bc -l)"
printf 'ratio: map time %.3f, memory %.3f  (%d rounds)\n' "$(echo "$calc_ms / $bare_ms" | bc -l)" \
  "$(echo "$calc_kib / $bare_kib" | bc -l)" "$rounds"
rm -f "$results"
