#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator on Wayland: a headless Weston compositor of its own, the
# program on Qt's wayland platform, pressed and read through AT-SPI; the app
# id of its window as Weston receives it, from Weston's protocol stream.
# Usage: wayland.sh CALCULATOR ARTIFACT_DIR APP_ID
set -u
source "$(dirname "$0")/session.sh" "$@"
calculator=$1
artifacts=$2
app_id=$3
mkdir -p "$artifacts"

unset DISPLAY
weston --backend=headless-backend.so --socket=calculator-test --width=1024 --height=768 \
  --idle-time=0 --debug > "$artifacts/weston.log" 2>&1 &
weston_pid=$!
calculator_pid=
protocol_pid=
cleanup() {
  end_calculator
  [ -n "$protocol_pid" ] && kill "$protocol_pid" 2>/dev/null
  kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/calculator-test" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/calculator-test" ] || { echo "Weston did not start"; exit 1; }

# Every request Weston receives, from before the program connects.
protocol="$artifacts/weston-protocol.log"
WAYLAND_DISPLAY=calculator-test weston-debug proto > "$protocol" 2>&1 &
protocol_pid=$!
for _ in $(seq 50); do
  [ -s "$protocol" ] && break
  sleep 0.1
done

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=calculator-test "$calculator" \
  2>"$artifacts/calculator-wayland.log" &
calculator_pid=$!
atspi wait || { echo "the calculator did not come up on Wayland"; exit 1; }

# The app id names the desktop entry, so that a dock can match the window.
app_id_set() { grep -Eq "xdg_toplevel@[0-9]+\.set_app_id\(\"$app_id\"\)" "$protocol"; }
for _ in $(seq 20); do
  app_id_set && break
  sleep 0.1
done
app_id_set || fail "Weston did not receive the app id $app_id"

atspi press 7 Divide 2 Equals
expect "7 / 2 =" "3.5"

# The help box opens and closes; where it stands is the compositor's choice.
help_open() {  # help_open yes|no: waits until the help box is open, or closed
  for _ in $(seq 50); do
    [ "$(atspi window 'Nápověda kalkulačky')" = "$1" ] && return
    sleep 0.2
  done
  return 1
}
atspi press Help
help_open yes || fail "no help box"
atspi close 'Nápověda kalkulačky'
help_open no || fail "help box still open"
atspi press Add 1 Equals
expect "3.5 + 1 = after the help box" "4.5"
kill -0 "$calculator_pid" 2>/dev/null || fail "the calculator is no longer running"

[ "$failures" -eq 0 ] && echo "wayland: all checks passed"
exit "$failures"
