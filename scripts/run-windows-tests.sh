#!/usr/bin/env bash
# Runs the Windows build's tests under Wine on a virtual X display of their own. The payroll,
# layer, payslip and month file tests run twice, once with a Persian locale (ANSI code page
# 1256) and once with an English one (code page 1252); the tests of the program file run once,
# in English, where the code page differs from the program's. Each run has its own Wine prefix,
# ended afterwards. With ZEV_PICTURE_DIR set, the tests also leave pictures of the program there.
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

# A display number Xvfb picks itself, so runs side by side do not collide.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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

# Debian's Liberation Sans stands in for Arial but has no Persian letters; FreeFarsi has both
# scripts, as Arial and the caption font have on Windows.
fonts_reg="$work/fonts.reg"
cat >"$fonts_reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="FreeFarsi"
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
# run_in_prefix NAME LOCALE ACP PROGRAM...
run_in_prefix() {
    local name=$1 locale=$2 acp=$3
    shift 3
    local prefix="$work/prefix-$name"
    mkdir -p "$prefix"
    prefixes+=("$prefix")
    echo "== Wine, $name ($locale, code page $acp)"
    # The locale goes to Wine only: this shell need not have it.
    local run=(env WINEPREFIX="$prefix" LC_ALL="$locale" ZEV_EXPECTED_ACP="$acp" wine)
    "${run[@]}" wineboot -i >/dev/null 2>&1 || failed=1
    "${run[@]}" regedit /S "Z:${fonts_reg//\//\\}" >/dev/null 2>&1 || failed=1
    if [ -n "${ZEV_PRIVATE_MOUNTS:-}" ]; then
        ln -sfn "$work/full-drive" "$prefix/dosdevices/t:"
    fi
    for program in "$@"; do
        echo "-- $program"
        local start=()
        if [ "$program" = form_tests.exe ]; then
            start=("${desktop[@]}")
        fi
        "${run[@]}" "${start[@]}" "$build_dir/$program" --gtest_brief=1 || failed=1
    done
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
}

run_in_prefix persian fa_IR.UTF-8 1256 payroll_tests.exe layer_tests.exe payslip_tests.exe \
    month_file_tests.exe
run_in_prefix english en_US.UTF-8 1252 payroll_tests.exe layer_tests.exe payslip_tests.exe \
    month_file_tests.exe \
    form_tests.exe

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
