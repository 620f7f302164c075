#!/usr/bin/env bash
# Opens each of the built program's windows on a private X server with a window manager and
# checks what the X server and the window manager know of it: title-bar buttons as the
# template's styles give them (no system menu, minimise or maximise box), an entry of its own
# for a taskbar, and where the window lands (the form centred on the screen, every other
# window's frame at its template position from the form's client area).
# Usage: windows_on_desktop.sh PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/dialogs/desktop_support.sh
source "$here/desktop_support.sh"
run_on_private_display "$@"
program=$1
start_desktop

# The Motif hint bits (flags, functions, decorations) a window manager reads.
hint_functions=1
hint_decorations=2
function_minimize=8
function_maximize=16
function_close=32
decoration_title=8
decoration_menu=16
decoration_minimize=32
decoration_maximize=64

failures=0
check() {
    local name=$1 condition=$2 message=$3
    if eval "$condition"; then
        echo "  ok: $name: $message"
    else
        echo "  FAILED: $name: $message"
        failures=$((failures + 1))
    fi
}

# The numbers of a property, one a word: "_MOTIF_WM_HINTS = 0x3, 0x4, 0xa" gives "3 4 10".
property_numbers() {
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= *//p' | tr ',' ' ' |
        while read -r -a values; do
            for value in "${values[@]}"; do printf '%d ' "$value"; done
        done
}

# The frame's top-left corner on the screen: the client area's corner less the frame's
# left and top extents.
frame_origin() {
    local client_x client_y extents
    client_x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    client_y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    read -r -a extents <<<"$(property_numbers "$1" _NET_FRAME_EXTENTS)"
    echo "$((client_x - ${extents[0]:-0})) $((client_y - ${extents[2]:-0}))"
}

client_origin() {
    echo "$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p') $(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')"
}

near() {
    local difference=$(($1 - $2))
    [ "${difference#-}" -le "$3" ]
}

# Checks the frame and taskbar hints every window of the program shares.
check_frame_and_taskbar() {
    local name=$1 window=$2 hints actions
    read -r -a hints <<<"$(property_numbers "$window" _MOTIF_WM_HINTS)"
    check "$name" "[ \$(( ${hints[0]:-0} & (hint_functions | hint_decorations) )) -eq 3 ]" \
        "the frame hints name both functions and decorations"
    check "$name" "[ \$(( ${hints[2]:-0} & decoration_title )) -ne 0 ]" "a title bar"
    check "$name" "[ \$(( ${hints[2]:-0} & (decoration_menu | decoration_minimize | decoration_maximize) )) -eq 0 ]" \
        "no system menu, minimise or maximise box is asked for"
    check "$name" "[ \$(( ${hints[1]:-0} & (function_minimize | function_maximize | function_close) )) -eq 0 ]" \
        "no minimising, maximising or closing is offered"
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    check "$name" "! grep -q -E 'ACTION_(MINIMIZE|MAXIMIZE|CLOSE)' <<<\"\$actions\"" \
        "the window manager allows no minimise, maximise or close"
    check "$name" "xprop -id $window WM_TRANSIENT_FOR 2>&1 | grep -q 'not found'" \
        "not transient for another window, so a taskbar lists it"
    check "$name" "! xprop -id $window _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR" \
        "not kept off the taskbar"
    check "$name" "xprop -id $window _NET_WM_WINDOW_TYPE | grep -q -x '.*= _NET_WM_WINDOW_TYPE_NORMAL'" \
        "an ordinary window"
}

# Checks that the window's frame lies at the template position (x, y in dialog units) from
# the form's client area.
check_place() {
    local name=$1 window=$2 x=$3 y=$4 frame form_client
    read -r -a frame <<<"$(frame_origin "$window")"
    read -r -a form_client <<<"$(client_origin "$form")"
    local want_x=$((form_client[0] + 2 * x)) want_y=$((form_client[1] + 2 * y))
    check "$name" "near ${frame[0]} $want_x 2 && near ${frame[1]} $want_y 2" \
        "frame at (${frame[0]}, ${frame[1]}), wanted ($want_x, $want_y) from the form"
}

# Clicks a button of the form (dialog units) and prints the window that opens.
open_from_form() {
    local before
    before=$(visible_windows '')
    click_units "$form" "$1" "$2"
    wait_for_new_window '' "$before" || fail "no window opened for the button at ($1, $2)"
}

# A spot of the form that no window covers and that does nothing when clicked.
form_spot=(395 340)

start_program "$program"
form=$(wait_for_new_window 'razadi' '') || fail "the main form never showed"

echo "the form"
check_frame_and_taskbar form "$form"
read -r -a screen <<<"$(xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
read -r -a form_frame <<<"$(frame_origin "$form")"
form_width=$(xwininfo -id "$form" | sed -n 's/.*Width: *//p')
form_height=$(xwininfo -id "$form" | sed -n 's/.*Height: *//p')
centre_x=$((form_frame[0] + form_width / 2))
centre_y=$((form_frame[1] + form_height / 2))
check form "near $centre_x $((screen[0] / 2)) 30 && near $centre_y $((screen[1] / 2)) 30" \
    "centred: middle at ($centre_x, $centre_y) on a ${screen[0]} x ${screen[1]} screen"
check form "[ ${form_frame[0]} -gt 0 ] && [ ${form_frame[1]} -gt 0 ]" "not in the screen's corner"

# One row per window: name, the form's button that opens it, its template position, whether
# it runs modally over the form, and the button (in its own dialog units) that closes it, or
# "-" to leave it open.
while read -r name button_x button_y x y modal close_x close_y; do
    echo "the $name"
    window=$(open_from_form "$button_x" "$button_y")
    check_frame_and_taskbar "$name" "$window"
    check_place "$name" "$window" "$x" "$y"
    if [ "$modal" = modal ]; then
        # A click on the form it keeps disabled brings it forward again, as on Windows, so
        # its own button below still takes the click that closes it.
        click_units "$form" "${form_spot[@]}"
    fi
    if [ "$close_x" != - ]; then
        click_units "$window" "$close_x" "$close_y"
        wait_until_unmapped "$window" || fail "the $name did not close (is it behind the form?)"
    fi
done <<'ROWS'
calculator 265 285 410 50 modeless - -
per-day_dialog 268 99 410 50 modal 70 78
help 125 285 50 50 modal 150 229
about_box 78 285 50 50 modal 75 216
exit_question 32 285 100 50 unowned 102 41
ROWS

expect_exit_code 1
if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "every window has its frame, taskbar entry and place"
