# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: each runs in a session bus of its own,
# reads the calculator through AT-SPI and counts its failures.
# Usage: source session.sh "$@"   (first thing in the script)

if [ -z "${E2E_PRIVATE_BUS:-}" ]; then
  # Its own session bus, which ends with the test, and the accessibility bus
  # that the bus starts on demand. The runtime folder is made before the
  # buses, so that the accessibility bus's socket lies there and not in a
  # place that other sessions share.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The programs under test see a session of the test's making, whatever the
# caller's platform, scale, style, theme or locale: each script names its
# platform itself.
while read -r name; do
  unset "$name"
done < <(compgen -e | grep -E '^(QT_|LC_)')
unset LANGUAGE XDG_CURRENT_DESKTOP DESKTOP_SESSION
export LANG=C.UTF-8
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
atspi() { /usr/bin/python3 "$e2e_dir/atspi.py" "$@"; }

expect() {  # expect WHAT TEXT; the program may take a moment to catch up
  local actual
  for _ in $(seq 20); do
    sleep 0.2
    actual=$(atspi text)
    [ "$actual" = "$2" ] && return
  done
  fail "$1: display shows '$actual', expected '$2'"
}

# start_xvfb SCREEN LOG: an Xvfb of its own on a free display, which DISPLAY
# then names; its process id is in xvfb_pid.
start_xvfb() {
  local number
  # Xvfb picks the display and writes its number to the descriptor.
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 "$1" -nolisten tcp 2>"$2")
  xvfb_pid=$!
  read -r -t 20 number <&"$fd" || { echo "Xvfb did not start; see $2"; exit 1; }
  export DISPLAY=":$number"
}

# end_process PID: ends it and waits for it to end, at most 10 s, then kills it.
end_process() {
  kill "$1" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Ends the calculator before the servers it talks to go: a coverage build
# writes its counts as it ends.
end_calculator() {
  [ -n "${calculator_pid:-}" ] || return 0
  end_process "$calculator_pid"
  calculator_pid=
}
