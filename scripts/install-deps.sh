#!/usr/bin/env bash
# Installs the Debian 12 packages that one purpose needs: `run` (build and start the program),
# `test` (every test, which includes the other sets), `package` (the Debian package), `windows`
# (the Windows program) or `fuzz` (the fuzz targets). Installs only what is missing, so running
# it again is quick and changes nothing.
#
#     scripts/install-deps.sh run [test ...]
set -euo pipefail

# Building and starting the program: the compiler, Qt 6 widgets and print support, the print
# server's client library (the answer to a job, which Qt does not pass on), the X client library
# for the frame hints, the fonts it draws with and Qt's own Persian texts (the print dialog).
run=(
  # dpkg-dev gives Debian's hardening flags (dpkg-buildflags)
  g++ cmake ninja-build make pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev libxcb1-dev libcups2-dev
  # Persian letters (compact FreeFarsi first, Noto as a fallback), and the metric twin of Arial
  fonts-freefarsi fonts-noto-core fonts-liberation2 fontconfig
  qt6-translations-l10n
)

# The Debian package and its checks.
package=(
  "${run[@]}"
  desktop-file-utils appstream lintian file man-db
  # hardening-check, and the minimal Debian root the package is installed into as a new user's
  devscripts debootstrap
  # rendering the icons again from their drawings (rsvg-convert, icotool), to check them
  librsvg2-bin icoutils
)

# The Windows program (python3 makes its icon files) and its installer (wixl, of msitools).
windows=(
  cmake ninja-build make g++-mingw-w64-x86-64-posix mingw-w64 python3 wixl
  # GoogleTest's sources, which the Windows tests build with the cross compiler
  googletest
)

# The fuzz targets: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz=(
  "${run[@]}"
  clang-14 libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev
)

test=(
  "${run[@]}" "${package[@]}" "${windows[@]}" "${fuzz[@]}"
  # a compiler cache: the four builds of a test run share their unchanged objects
  ccache
  # the test and benchmark libraries
  libgtest-dev libgmock-dev libbenchmark-dev
  # a non-English locale for the locale tests
  locales
  # headless runs, desktop tests (a window manager with frames and a taskbar, and the X
  # property tools) and payslip checks
  xvfb xauth xdotool x11-utils fluxbox poppler-utils
  # formatting
  clang-format
  # the Windows program's tests under Wine, and reading the icons it carries
  wine wine64 icoutils
  # the Windows tests' Arial: Liberation Sans with FreeFarsi's Persian letters merged in
  python3-fonttools
  # a real print server with a PDF queue
  cups cups-client cups-daemon printer-driver-cups-pdf
  # the accessibility bus
  at-spi2-core python3-pyatspi dbus dbus-x11
  # the screen reader the accessibility test listens through, with the speech server it
  # talks to (its dummy output module is enough)
  orca speech-dispatcher
  # benchmarks against a spreadsheet and peak memory
  gnumeric time
  # the files --print opens, as the kernel records them
  strace
)

if [ $# -eq 0 ]; then
  echo "usage: $0 run|test|package|windows|fuzz ..." >&2
  exit 2
fi

wanted=()
for purpose in "$@"; do
  case "$purpose" in
    run) wanted+=("${run[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    windows) wanted+=("${windows[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    *) echo "$0: unknown purpose: $purpose" >&2; exit 2 ;;
  esac
done

missing=()
for name in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$name")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"
