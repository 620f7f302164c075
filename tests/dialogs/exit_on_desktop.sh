#!/usr/bin/env bash
# Starts the built program on a private X server, clicks its exit button and then the yes
# button of the question with the mouse, as a user would, and checks that the program ends
# with exit code 1. Usage: exit_on_desktop.sh PROGRAM
set -uo pipefail
program=$1

if [ "${2:-}" != "--on-display" ]; then
    # The whole run is bounded, so a window that never shows cannot hang the test.
    exec timeout 90 xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$program" --on-display
fi

export QT_QPA_PLATFORM=xcb
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR=$runtime_dir
trap 'rm -rf "$runtime_dir"' EXIT

# Dialog units are 2 pixels each way; points are the middles of the buttons in the client areas.
exit_button_x=$((2 * (12 + 40 / 2)))
exit_button_y=$((2 * (278 + 14 / 2)))
yes_button_x=$((2 * 85 + 35))  # 2 * (85 + 35 / 2), kept whole
yes_button_y=$((2 * (35 + 12 / 2)))

"$program" &
pid=$!

# The program's visible windows, one a line.
visible_windows() {
    xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | sort
}

# Waits for a visible window whose title matches the pattern and that is not in the list
# given, and prints it.
wait_for_new_window() {
    local pattern=$1 known=$2 found=""
    for _ in $(seq 1 300); do
        found=$(comm -13 <(echo "$known") <(visible_windows "$pattern") | grep . | head -n 1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    return 1
}

form=$(wait_for_new_window 'razadi' '') || {
    echo "the main form never showed"
    kill "$pid"
    exit 1
}
before=$(visible_windows '')
xdotool mousemove --window "$form" "$exit_button_x" "$exit_button_y" click 1

question=$(wait_for_new_window '' "$before") || {
    echo "the exit question never showed"
    kill "$pid"
    exit 1
}
xdotool mousemove --window "$question" "$yes_button_x" "$yes_button_y" click 1

wait "$pid"
code=$?
if [ "$code" -ne 1 ]; then
    echo "the program ended with exit code $code, not 1"
    exit 1
fi
echo "the program ended with exit code 1"
