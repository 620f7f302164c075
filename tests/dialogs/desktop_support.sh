# Shared by the desktop tests (sourced, not run): a private X server with a window manager
# that draws frames and a taskbar, and ways to find the program's windows, click in them as
# a user would and read what the X server knows about them.

# Runs the calling script again on an X server of its own, the whole run bounded so that a
# window that never shows cannot hang the test. Call first, with the script's arguments. The
# server picks a free display number itself and reports it once it accepts clients, so no
# other server starting or stopping at the same moment can take the number from it.
run_on_private_display() {
    if [ "${DESKTOP_TEST_ON_DISPLAY:-}" = 1 ]; then
        return 0
    fi
    export DESKTOP_TEST_ON_DISPLAY=1
    local scratch xvfb_pid status
    scratch=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 300); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$scratch/display" ]; then
        echo "the X server never started"
        cat "$scratch/xvfb.log"
        kill "$xvfb_pid" 2>/dev/null
        rm -rf "$scratch"
        exit 1
    fi
    DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")" timeout 120 "$0" "$@"
    status=$?
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
    exit "$status"
}

# Starts the window manager with a private home folder and waits until it manages windows.
# A window manager that dies while starting is started again, twice at most; if none comes
# up, its log and what the X server holds are shown.
start_desktop() {
    export QT_QPA_PLATFORM=xcb
    desktop_scratch=$(mktemp -d)
    mkdir -p "$desktop_scratch/home" "$desktop_scratch/runtime"
    chmod 700 "$desktop_scratch/runtime"
    export HOME=$desktop_scratch/home
    export XDG_RUNTIME_DIR=$desktop_scratch/runtime
    wm_pid=""
    trap stop_desktop EXIT
    local attempt
    for attempt in 1 2 3; do
        fluxbox >>"$desktop_scratch/wm.log" 2>&1 &
        wm_pid=$!
        # A loaded machine can take several seconds to start it.
        for _ in $(seq 1 300); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
                return 0
            fi
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        echo "the window manager did not start (attempt $attempt)"
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    done
    echo "the window manager never started; its log:"
    cat "$desktop_scratch/wm.log"
    echo "the X server's root window:"
    xprop -root 2>&1 | head -n 20
    exit 1
}

# Ends the window manager and removes its folder. A window manager that does not end on the
# polite signal within a few seconds (seen once on a loaded machine, when the test had passed
# and its end then waited for the whole run's time bound) is killed.
stop_desktop() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        for _ in $(seq 1 50); do
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$wm_pid" 2>/dev/null; then
            echo "the window manager did not end on SIGTERM; killed"
            kill -KILL "$wm_pid" 2>/dev/null
        fi
        wait "$wm_pid" 2>/dev/null
    fi
    rm -rf "$desktop_scratch"
}

# Starts the program; its process id is in $pid.
start_program() {
    "$1" &
    pid=$!
}

# The program's visible windows whose title matches the pattern, one a line. The process is
# checked window by window: the window manager's own windows carry no process id.
visible_windows() {
    local window
    for window in $(xdotool search --onlyvisible --name "${1:-.}" 2>/dev/null); do
        if [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$pid" ]; then
            echo "$window"
        fi
    done | sort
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

# Clicks at a point of a window's client area given in dialog units (two pixels each).
click_units() {
    xdotool mousemove --window "$1" "$((2 * $2))" "$((2 * $3))" click 1
}

is_mapped() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Waits a little for a window to leave the screen; fails if it stays. A window that is
# hidden at once passes on the first look.
wait_until_unmapped() {
    for _ in $(seq 1 30); do
        if ! is_mapped "$1"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Fails the test with a message, ending the program first.
fail() {
    echo "FAILED: $*"
    kill "$pid" 2>/dev/null
    exit 1
}

# Waits for the program to end and checks its exit code.
expect_exit_code() {
    wait "$pid"
    local code=$?
    if [ "$code" -ne "$1" ]; then
        echo "FAILED: the program ended with exit code $code, not $1"
        exit 1
    fi
}
