#!/usr/bin/env bash
# Leaves the built program through its exit question on a private X server with a window
# manager, clicking with the mouse as a user would: the plain way, with a second question
# answered while the first is still open, and with help open over the form. An answered
# question and an ended form leave the screen at once, and the program ends with exit code 1.
# Usage: exit_on_desktop.sh PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/dialogs/desktop_support.sh
source "$here/desktop_support.sh"
run_on_private_display "$@"
program=$1
start_desktop

# Points in dialog units, the middles of the buttons in their client areas.
exit_button=(32 285)
help_button=(125 285)
yes_button=(102 41)
help_close_button=(150 229)
# A spot of the form that no question covers and that does nothing when clicked.
form_spot=(395 340)

start_form() {
    start_program "$program"
    form=$(wait_for_new_window 'razadi' '') || fail "the main form never showed"
}

# Clicks the form's exit button and prints the question that opens.
open_question() {
    local before
    before=$(visible_windows '')
    click_units "$form" "${exit_button[@]}"
    wait_for_new_window '' "$before" || fail "the exit question never showed"
}

echo "exit, then yes"
start_form
question=$(open_question)
click_units "$question" "${yes_button[@]}"
expect_exit_code 1

echo "exit, click the form, exit again, then yes on the second question"
start_form
first=$(open_question)
click_units "$form" "${form_spot[@]}"
second=$(open_question)
[ "$second" != "$first" ] || fail "the second exit question is the first one"
click_units "$second" "${yes_button[@]}"
wait_until_unmapped "$second" || fail "the answered question stays on screen"
wait_until_unmapped "$form" || fail "the ended form stays on screen while the first question is open"
is_mapped "$first" || fail "the first question left the screen too"
click_units "$first" "${yes_button[@]}"
expect_exit_code 1

echo "exit, help, then yes on the question; the program ends when help is closed"
start_form
question=$(open_question)
before=$(visible_windows '')
click_units "$form" "${help_button[@]}"
help=$(wait_for_new_window '' "$before") || fail "help never showed"
# Help covers the question: bring it forward as its taskbar entry would, then answer it.
xdotool windowactivate --sync "$question"
click_units "$question" "${yes_button[@]}"
wait_until_unmapped "$question" || fail "the answered question stays on screen while help is open"
is_mapped "$help" || fail "help left the screen before it was closed"
kill -0 "$pid" 2>/dev/null || fail "the program ended before help was closed"
click_units "$help" "${help_close_button[@]}"
expect_exit_code 1

echo "every way out ended the program with exit code 1"
