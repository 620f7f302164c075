#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, runs the desktop, AppStream, Debian
# and hardening validators on it, and unpacks it into a scratch root to compare its file list.
# As root it also installs and removes it in a clean Debian root (clean_root_check.sh).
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

# Its fields: the computed library dependencies and the fonts; what it only recommends or
# suggests.
field_has() {
  local field=$1 value
  shift
  value=$(dpkg-deb -f "$deb" "$field")
  echo "$field: $value"
  for needed in "$@"; do
    grep -qF -- "$needed" <<<", $value," || { echo "$field lacks $needed"; exit 1; }
  done
}
field_has Depends ' libqt6widgets6 ' ' libqt6printsupport6 ' ' libc6 ' ' libstdc++6 ' \
  ', fonts-freefarsi,' ', fonts-liberation2,' ', qt6-qpa-plugins,'
field_has Recommends ', fonts-noto-core,' ', qt6-translations-l10n,' ', qt6-wayland,'
field_has Suggests ', cups-client,' ', cups,' ', evince | okular | atril,'
if dpkg-deb -f "$deb" Depends | grep -q 'fonts-noto'; then
  echo "Depends holds the Noto fonts, which are only a fallback"
  exit 1
fi

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && find . -type f -o -type l | sort) >"$work/files"
cat >"$work/expected" <<'LIST'
./usr/bin/zeveruv
./usr/share/applications/zeveruv.desktop
./usr/share/doc/zeveruv/changelog.gz
./usr/share/doc/zeveruv/copyright
./usr/share/icons/hicolor/128x128/apps/zeveruv.png
./usr/share/icons/hicolor/128x128/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/16x16/apps/zeveruv.png
./usr/share/icons/hicolor/16x16/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/24x24/apps/zeveruv.png
./usr/share/icons/hicolor/24x24/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/256x256/apps/zeveruv.png
./usr/share/icons/hicolor/256x256/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/32x32/apps/zeveruv.png
./usr/share/icons/hicolor/32x32/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/48x48/apps/zeveruv.png
./usr/share/icons/hicolor/48x48/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/64x64/apps/zeveruv.png
./usr/share/icons/hicolor/64x64/mimetypes/application-x-zeveruv-month.png
./usr/share/icons/hicolor/scalable/apps/zeveruv.svg
./usr/share/icons/hicolor/scalable/mimetypes/application-x-zeveruv-month.svg
./usr/share/man/man1/zeveruv.1.gz
./usr/share/metainfo/example.zeveruv.zeveruv.metainfo.xml
./usr/share/mime/packages/zeveruv-month.xml
LIST
diff -u "$work/expected" "$work/files" || { echo "the package's files differ"; exit 1; }
file "$work/root/usr/bin/zeveruv" | grep -q 'ELF 64-bit.*x86-64.*stripped' ||
  { echo "the program is not a stripped x86-64 executable"; exit 1; }
# Built with Debian's hardening flags: every line of hardening-check says yes, and the
# compiler's notes are stripped as Debian strips them.
hardening-check "$work/root/usr/bin/zeveruv"
if readelf -S "$work/root/usr/bin/zeveruv" | grep -q '\.comment'; then
  echo "the program keeps its .comment section"
  exit 1
fi
# Each size of each icon is a picture of that size.
for png in "$work"/root/usr/share/icons/hicolor/*/*/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size/x/ x }, 8-bit/color RGBA" ||
    { echo "$png is not a ${size} RGBA picture"; exit 1; }
done

desktop-file-validate "$work/root/usr/share/applications/zeveruv.desktop"
appstreamcli validate --pedantic --no-net --explain \
  "$work/root/usr/share/metainfo/example.zeveruv.zeveruv.metainfo.xml"
man --warnings -l -Tutf8 "$work/root/usr/share/man/man1/zeveruv.1.gz" >/dev/null 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; exit 1; }

# The packaged program starts and shows its form (read back over the accessibility bus).
"$(dirname "$0")/../app/atspi_check.sh" "$work/root/usr/bin/zeveruv"

# Lintian's errors and warnings fail the check, and so do its notes about hardening and
# sections.
lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^[EW]:' "$work/lintian.log"; then
  echo "lintian reports errors or warnings"
  exit 1
fi
if grep -E '^I:.*(hardening|section)' "$work/lintian.log"; then
  echo "lintian notes the hardening or the sections"
  exit 1
fi

# On a clean Debian system, as root (debootstrap and chroot need it).
if [ "$(id -u)" -eq 0 ]; then
  "$(dirname "$0")/clean_root_check.sh" "$deb"
else
  echo "not root: the clean-root check is left out"
fi
echo "package check passed: $(basename "$deb")"
