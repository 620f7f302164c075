#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, runs the desktop, AppStream and
# Debian validators on it, and unpacks it into a scratch root to compare its file list.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/zeveruv_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single package built"; exit 1; }
deb=${debs[0]}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ "$(basename "$deb")" = "zeveruv_${version}_amd64.deb" ] ||
  { echo "package named $(basename "$deb"), expected version $version"; exit 1; }

# Its fields: the computed library dependencies and the fonts.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 fonts-freefarsi \
  fonts-noto-core fonts-liberation2 qt6-qpa-plugins; do
  grep -q "\b$needed\b" <<<"$depends" || { echo "Depends lacks $needed"; exit 1; }
done

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && find . -type f -o -type l | sort) >"$work/files"
cat >"$work/expected" <<'LIST'
./usr/bin/zeveruv
./usr/share/applications/zeveruv.desktop
./usr/share/doc/zeveruv/changelog.gz
./usr/share/doc/zeveruv/copyright
./usr/share/icons/hicolor/16x16/apps/zeveruv-payslip.xpm
./usr/share/icons/hicolor/16x16/apps/zeveruv.xpm
./usr/share/icons/hicolor/32x32/apps/zeveruv-payslip.xpm
./usr/share/icons/hicolor/32x32/apps/zeveruv.xpm
./usr/share/man/man1/zeveruv.1.gz
./usr/share/metainfo/example.zeveruv.Zeveruv.metainfo.xml
./usr/share/mime/packages/zeveruv-month.xml
LIST
diff -u "$work/expected" "$work/files" || { echo "the package's files differ"; exit 1; }
file "$work/root/usr/bin/zeveruv" | grep -q 'ELF 64-bit.*x86-64.*stripped' ||
  { echo "the program is not a stripped x86-64 executable"; exit 1; }

desktop-file-validate "$work/root/usr/share/applications/zeveruv.desktop"
appstreamcli validate --no-net --explain \
  "$work/root/usr/share/metainfo/example.zeveruv.Zeveruv.metainfo.xml"
man --warnings -l -Tutf8 "$work/root/usr/share/man/man1/zeveruv.1.gz" >/dev/null 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; exit 1; }

# The packaged program starts and shows its form (read back over the accessibility bus).
"$(dirname "$0")/../app/atspi_check.sh" "$work/root/usr/bin/zeveruv"

# Lintian's errors fail the check; its warnings are listed in the README with their reasons.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then
  echo "lintian reports errors"
  exit 1
fi
echo "package check passed: $(basename "$deb")"
