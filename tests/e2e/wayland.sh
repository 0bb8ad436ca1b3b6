#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator on Wayland: a headless Weston compositor of its own, the
# program on Qt's wayland platform, pressed and read through AT-SPI.
# Usage: wayland.sh CALCULATOR ARTIFACT_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_PRIVATE_BUS:-}" ]; then
  # Made before the buses, so that the accessibility bus's socket lies there
  # and not in a place that other sessions share.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
calculator=$1
artifacts=$2
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }

unset DISPLAY
weston --backend=headless-backend.so --socket=calculator-test --width=1024 --height=768 \
  --idle-time=0 > "$artifacts/weston.log" 2>&1 &
weston_pid=$!
calculator_pid=
cleanup() {
  [ -n "$calculator_pid" ] && kill "$calculator_pid" 2>/dev/null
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

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=calculator-test QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$calculator" 2>"$artifacts/calculator-wayland.log" &
calculator_pid=$!
atspi wait || { echo "the calculator did not come up on Wayland"; exit 1; }

expect() {  # expect WHAT TEXT
  local actual
  for _ in $(seq 20); do
    actual=$(atspi text)
    [ "$actual" = "$2" ] && return
    sleep 0.2
  done
  fail "$1: display shows '$actual', expected '$2'"
}

atspi press 7 Divide 2 Equals
expect "7 / 2 =" "3.5"

# The help box opens and closes; where it stands is the compositor's choice.
atspi press Help
for _ in $(seq 50); do
  [ "$(atspi window 'Nápověda kalkulačky')" = yes ] && break
  sleep 0.2
done
[ "$(atspi window 'Nápověda kalkulačky')" = yes ] || fail "no help box"
atspi close 'Nápověda kalkulačky'
for _ in $(seq 50); do
  [ "$(atspi window 'Nápověda kalkulačky')" = no ] && break
  sleep 0.2
done
[ "$(atspi window 'Nápověda kalkulačky')" = no ] || fail "help box still open"
atspi press Add 1 Equals
expect "3.5 + 1 = after the help box" "4.5"
kill -0 "$calculator_pid" 2>/dev/null || fail "the calculator is no longer running"

[ "$failures" -eq 0 ] && echo "wayland: all checks passed"
exit "$failures"
