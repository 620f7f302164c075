#!/usr/bin/env bash
# Runs the Windows build's tests under Wine on a virtual X display of their own. The payroll,
# layer, payslip, month file and layout tests and the payslip printed on a real queue run
# twice, once with a Persian locale (ANSI code page 1256) and once with an English one (code
# page 1252); the tests of the program file run once, in English, where the code page differs
# from the program's, and the layout tests run there again at 120, 144 and 192 pixels per
# inch. Each run has its own Wine prefix, ended afterwards. With ZEV_PICTURE_DIR set, the tests
# also leave pictures of the program there. Printing needs root (see tests/print/print_server.sh).
set -euo pipefail
# As root the script runs in a mount namespace of its own, where a small full drive is mounted
# for the month file tests; nobody else sees it.
if [ "$(id -u)" -eq 0 ] && [ -z "${ZEV_PRIVATE_MOUNTS:-}" ]; then
    ZEV_PRIVATE_MOUNTS=1 exec unshare -m "$0" "$@"
fi
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
xvfb_pid=""
prefixes=()
cleanup() {
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "${ZEV_PRIVATE_MOUNTS:-}" ]; then
        umount "$work/full-drive" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display number Xvfb picks itself, so runs side by side do not collide. The screen is large
# enough for the form at 192 pixels per inch.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

# Quiet, no debugger on a crash (the test fails instead), and no offer to install Mono or
# Gecko into a new prefix.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"

# Fonts as Windows has them, as near as Debian's fonts come. Windows' Arial has Latin and
# Persian letters in one font; the tests' Arial is Liberation Sans (Arial's metric twin, so
# that a dialog unit has the size Windows gives it) with FreeFarsi's Persian letters and their
# joining rules added, so that Persian text is shaped by the font that draws it (a font linked
# to Liberation Sans would give the letters, but Wine does not join them). Tahoma, the font of
# the system's own dialogs, gets FreeFarsi's Persian letters as before.
test_arial="$work/arial.ttf"
/usr/bin/python3 "$here/tests/windows/make_test_arial.py" \
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
    /usr/share/fonts/truetype/freefarsi/FreeFarsi.ttf "$test_arial" >/dev/null 2>&1
fonts_reg="$work/fonts.reg"
cat >"$fonts_reg" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]
"Arial (TrueType)"="arial.ttf"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="FreeFarsi"
REG

# Pictures are taken on a Wine desktop of its own, which draws the window frames that a bare
# X display leaves out.
desktop=()
if [ -n "${ZEV_PICTURE_DIR:-}" ]; then
    desktop=(explorer /desktop=zeveruv,1024x800)
fi

# A drive of 64 KiB for the month file tests to fill: T: in every prefix.
if [ -n "${ZEV_PRIVATE_MOUNTS:-}" ]; then
    mkdir "$work/full-drive"
    mount -t tmpfs -o size=64k zeveruv-full-drive "$work/full-drive"
    export ZEV_FULL_DRIVE=T:
fi

failed=0

# The payslip is printed on a real queue: a CUPS daemon of the tests' own (as the Linux print
# test has it) with a cups-pdf queue, which Wine finds through CUPS_SERVER and makes its
# default printer when a prefix is made. The cups-pdf backend runs as root only.
# Its folder is not inside $work, which only root may enter: the daemon's filters run as lp.
print_folder=$(mktemp -d /tmp/zeveruv-wine-print-XXXXXX)
print_queue=ZeveruvPayslips
if "$here/tests/print/print_server.sh" start "$print_folder" "$print_queue" >/dev/null; then
    export CUPS_SERVER="$print_folder/cups.sock"
    lpadmin -d "$print_queue"
else
    echo "the print server did not start (the cups-pdf backend needs root)" >&2
    failed=1
fi
stop_print_server() {
    "$here/tests/print/print_server.sh" stop "$print_folder" || true
    rm -rf "$print_folder"
}
trap 'stop_print_server; cleanup' EXIT

run=()
current_prefix=""
# start_prefix NAME LOCALE ACP: a new prefix with the tests' fonts; run is the command that
# runs a program in it.
start_prefix() {
    local name=$1 locale=$2 acp=$3
    current_prefix="$work/prefix-$name"
    mkdir -p "$current_prefix"
    prefixes+=("$current_prefix")
    echo "== Wine, $name ($locale, code page $acp)"
    # The locale goes to Wine only: this shell need not have it.
    run=(env WINEPREFIX="$current_prefix" LC_ALL="$locale" ZEV_EXPECTED_ACP="$acp" wine)
    "${run[@]}" wineboot -i >/dev/null 2>&1 || failed=1
    cp "$test_arial" "$current_prefix/drive_c/windows/Fonts/arial.ttf"
    "${run[@]}" regedit /S "Z:${fonts_reg//\//\\}" >/dev/null 2>&1 || failed=1
    if [ -n "${ZEV_PRIVATE_MOUNTS:-}" ]; then
        ln -sfn "$work/full-drive" "$current_prefix/dosdevices/t:"
    fi
}

end_prefix() {
    WINEPREFIX=$current_prefix wineserver -k 2>/dev/null || true
}

run_programs() {
    for program in "$@"; do
        echo "-- $program"
        local start=()
        if [ "$program" = form_tests.exe ]; then
            start=("${desktop[@]}")
        fi
        "${run[@]}" "${start[@]}" "$build_dir/$program" --gtest_brief=1 || failed=1
    done
}

# print_payslip NAME: prints the worked example from the program file and checks the one PDF
# file the queue writes.
print_payslip() {
    echo "-- print_queue_tests.exe"
    rm -rf "$print_folder/pdf"/*
    "${run[@]}" "$build_dir/print_queue_tests.exe" --gtest_brief=1 || failed=1
    local pdfs=()
    for _ in $(seq 600); do
        mapfile -t pdfs < <(find "$print_folder/pdf" -type f -name '*.pdf')
        [ "${#pdfs[@]}" -gt 0 ] && [ -z "$(lpstat -o "$print_queue" 2>/dev/null)" ] && break
        sleep 0.1
    done
    if [ "${#pdfs[@]}" -ne 1 ]; then
        echo "the queue wrote ${#pdfs[@]} PDF files, not one" >&2
        failed=1
        return
    fi
    python3 "$here/tests/windows/check_printed_payslip.py" "${pdfs[0]}" || failed=1
    if [ -n "${ZEV_PICTURE_DIR:-}" ]; then
        cp "${pdfs[0]}" "$ZEV_PICTURE_DIR/payslip-queue-$1.pdf"
    fi
}

# check_resolutions: the dialogs' layout at each resolution a Windows user may set; a program
# started after the change runs at the new one.
check_resolutions() {
    for dpi in 96 120 144 192; do
        echo "-- layout_tests.exe at $dpi dpi"
        "${run[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" \
            /f >/dev/null 2>&1 || failed=1
        "${run[@]}" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
            /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || failed=1
        env ZEV_EXPECTED_DPI="$dpi" "${run[@]}" "$build_dir/layout_tests.exe" --gtest_brief=1 ||
            failed=1
    done
}

start_prefix persian fa_IR.UTF-8 1256
run_programs payroll_tests.exe layer_tests.exe payslip_tests.exe month_file_tests.exe \
    layout_tests.exe
print_payslip persian
end_prefix
start_prefix english en_US.UTF-8 1252
run_programs payroll_tests.exe layer_tests.exe payslip_tests.exe month_file_tests.exe \
    form_tests.exe
print_payslip english
end_prefix
# A prefix of its own: the pictures above are taken on a small Wine desktop.
start_prefix resolutions en_US.UTF-8 1252
check_resolutions
end_prefix

# The installer, in a prefix of its own.
echo "== Wine, the Windows package"
"$here/tests/windows/package_test.sh" "$build_dir" || failed=1

if [ -n "${ZEV_PICTURE_DIR:-}" ]; then
    for bmp in "$ZEV_PICTURE_DIR"/*.bmp; do
        [ -e "$bmp" ] || continue
        python3 "$here/tests/windows/bmp_to_png.py" "$bmp" "${bmp%.bmp}.png"
        rm "$bmp"
    done
fi
exit $failed
