#!/usr/bin/env bash
# The Windows package under Wine, as a user meets it: the program file carries its version,
# every icon size and no debug information; `msiexec /i zeveruv.msi /qn` installs it for the
# user without elevation (program, shortcut, uninstall entry, month files' type); `start` on a
# month file opens it in the installed program with the form filled; `msiexec /x` leaves the
# files and the registry as they were before. Runs in a Wine prefix of its own, on the display
# that scripts/run-windows-tests.sh gives it.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
program="$build_dir/zeveruv.exe"
package="$build_dir/zeveruv.msi"

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# No menu entries or file types on the Linux desktop from inside the prefix.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d;winemenubuilder.exe=d"

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

# The program file, read by other tools than the system: every icon of both groups, and not
# one symbol or debug section.
for group in 1 2; do
    wrestool -x --type=14 --name=$group "$program" >"$work/group.ico"
    sizes=$(icotool -l "$work/group.ico" |
        sed -n 's/.*--width=\([0-9]*\).*--height=\([0-9]*\).*/\1x\2/p' | tr '\n' ' ')
    [ "$sizes" = "16x16 32x32 48x48 256x256 " ] || fail "icon group $group holds: $sizes"
done
# (Whole outputs first: grep -q ending a pipe early would make pipefail hide a match.)
sections=$(x86_64-w64-mingw32-objdump -h "$program")
grep -q '\.debug' <<<"$sections" && fail "the program file has debug sections"
symbols=$(x86_64-w64-mingw32-nm "$program" 2>&1 || true)
grep -q 'no symbols' <<<"$symbols" || fail "the program file has symbols"

wine wineboot -i >/dev/null 2>&1
tests=(wine "$build_dir/package_tests.exe" --gtest_brief=1)
"${tests[@]}" --gtest_filter='ProgramFile.*' || fail "the program file's version or icons"

# What the prefix holds: its files (the registry files aside) and a registry export.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/files-$1"
    wine regedit /E "Z:${work//\//\\}\\registry-$1.reg"
}

snapshot before
wine msiexec /i "Z:${package//\//\\}" /qn || fail "msiexec /i ended with $?"
snapshot installed
python3 "$here/registry_changes.py" added "$work/registry-before.reg" \
    "$work/registry-installed.reg" >"$work/installed-changes" ||
    fail "the package wrote nothing to the registry"
grep -qF 'Software\Classes\.zeveruv | @="Zeveruv.Month"' "$work/installed-changes" ||
    fail "no month files' type in the registry"
# The entry of Add/Remove Programs.
grep -q '|||Zeveruv Evidure Vavorev$' <<<"$(wine uninstaller --list | tr -d '\r')" ||
    fail "no uninstall entry"
"${tests[@]}" --gtest_filter='Installed.*' || fail "the installed program"

# A month file, opened as a user opens it: by its type.
cat >"$work/month.zeveruv" <<'MONTH'
# Wages of Mehr
[form]
IDC_EMPLOYEE_NAME = علی رضایی
IDC_DAILY_WAGE = 80
IDC_CHILDREN = 3
IDC_MONTH_DAYS = 31
IDC_HALF_DAYS = 2
IDC_HOLIDAYS = 5
IDC_HOURS_PER_DAY = 8
IDC_ADVANCE = 100
IDC_WORKED_1 = 8.00
IDC_WORKED_25 = 9.30
MONTH
wine start /unix "$work/month.zeveruv" || fail "start ended with $?"
"${tests[@]}" --gtest_filter='OpenedMonth.*' || fail "the month opened by its type"

wine msiexec /x "Z:${package//\//\\}" /qn || fail "msiexec /x ended with $?"
snapshot removed
# Nothing the install added stays, nothing that was there before goes. The Windows Installer
# keeps its own folders once it has run; they stay, empty.
installer_folders='^\./(windows/Installer|users/[^/]*/AppData/Roaming/Microsoft/Installer)$'
left=$(comm -13 "$work/files-before" "$work/files-installed" | comm -12 - "$work/files-removed" |
    grep -Ev "$installer_folders" || true)
lost=$(comm -23 "$work/files-before" "$work/files-removed")
[ -z "$left$lost" ] || fail "msiexec /x left files: ${left:-none}; removed others: ${lost:-none}"
python3 "$here/registry_changes.py" left "$work/registry-before.reg" \
    "$work/registry-installed.reg" "$work/registry-removed.reg" ||
    fail "msiexec /x left the registry changed"
grep -q 'Zeveruv' <<<"$(wine uninstaller --list)" && fail "the uninstall entry stayed"

exit $failed
