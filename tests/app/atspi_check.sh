#!/usr/bin/env bash
# Runs the program on a virtual X display with its accessibility bridge on, in a D-Bus session
# of its own, and checks the form's fields as a screen reader sees them on the AT-SPI bus, with
# the check script named after the program (atspi_tree.py unless told).
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
check=${2:-$here/atspi_tree.py}
work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -rf "$work"' EXIT

export XDG_RUNTIME_DIR=$work
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM

# Inside the session: start the program, check it, stop the program we started. A check script
# other than the default one starts the program itself, once it listens to the bus.
if [ $# -ge 2 ]; then
  session_body='exec /usr/bin/python3 "$1" "$0"'
else
  session_body='
  "$0" & program_pid=$!
  status=0
  /usr/bin/python3 "$1" "$(basename "$0")" || status=$?
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  exit $status
'
fi
# The X server picks a free display number itself and reports it once it accepts clients, which
# leaves no race with another server starting or stopping at the same moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "the X server never started"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export ATSPI_CHECK_WORK=$work
dbus-run-session -- bash -c "$session_body" "$program" "$check"
