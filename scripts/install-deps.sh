#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test the program. Installs only
# what is missing, so running it again is quick and changes nothing.
set -euo pipefail

packages=(
  # compiler and build
  g++ cmake ninja-build make pkg-config
  # Qt 6 widgets and print support; the X client library for the frame hints
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev libxcb1-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fonts: Persian letters (compact FreeFarsi first, Noto as a fallback), and the metric
  # twin of Arial
  fonts-freefarsi fonts-noto-core fonts-liberation2 fontconfig
  # a non-English locale for the locale tests
  locales
  # headless runs, desktop tests (a window manager with frames and a taskbar, and the X
  # property tools) and payslip checks
  xvfb xauth xdotool x11-utils fluxbox poppler-utils
  # formatting
  clang-format
  # fuzzing: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
  clang-14 libclang-rt-14-dev
  # Qt's own Persian texts (the print dialog)
  qt6-translations-l10n
  # the Windows build (python3 makes its icon files) and its tests under Wine
  g++-mingw-w64-x86-64-posix mingw-w64 wine wine64 python3
  # the Windows tests' Arial: Liberation Sans with FreeFarsi's Persian letters merged in
  python3-fonttools
  # the Debian package and its checks
  desktop-file-utils appstream lintian dpkg-dev file man-db
  # a real print server with a PDF queue
  cups cups-client cups-daemon printer-driver-cups-pdf
  # the print server's answer to a job, which Qt does not pass on
  libcups2-dev
  # the accessibility bus
  at-spi2-core python3-pyatspi dbus dbus-x11
  # benchmarks against a spreadsheet and peak memory
  gnumeric time
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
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
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
