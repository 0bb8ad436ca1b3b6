#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program of the widgets on a real X server (an Xvfb of its own)
# in a session with an accessibility bus, as a screen reader has it: there,
# unlike on Qt's offscreen platform, a beep rings the server's bell and
# accessibility is active.
# Usage: on_x.sh PROGRAM [ARG...]
set -u
source "$(dirname "$0")/session.sh" "$@"
export QT_QPA_PLATFORM=xcb

xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
start_xvfb 1024x768x24 /dev/null
# What a screen reader does as it starts: programs then turn accessibility on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true > /dev/null || { echo "no accessibility bus"; exit 1; }
"$@"
