#!/usr/bin/env bash
# Runs the program on a virtual X display with its accessibility bridge on, in a D-Bus session
# of its own, and checks the form's fields as a screen reader sees them on the AT-SPI bus.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT

export XDG_RUNTIME_DIR=$work
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM

# Inside the session: start the program, check it, stop the program we started.
session_body='
  "$0" & program_pid=$!
  status=0
  /usr/bin/python3 "$1" "$(basename "$0")" || status=$?
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  exit $status
'
xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- bash -c "$session_body" "$program" "$here/atspi_tree.py"
