#!/usr/bin/env bash
# Renders the icons afresh from their drawings and compares them byte for byte with the
# rendered files kept in resources/icons/, so that a changed drawing is never shipped with
# stale pictures.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/render-icons.sh" "$work"
kept=$source_dir/resources/icons
diff -r "$kept/hicolor" "$work/hicolor"
for ico in zeveruv.ico zeveruv-month.ico; do
  cmp "$kept/$ico" "$work/$ico"
  # Windows' sizes: 16, 32 and 48 as bitmaps, 256 as PNG.
  [ "$(icotool --list "$kept/$ico" | sed 's/.*--width=\([0-9]*\).*/\1/' | tr '\n' ' ')" = \
    "16 32 48 256 " ] || { echo "$ico lacks a size"; exit 1; }
done
[ "$(find "$work/hicolor" -name '*.png' | wc -l)" -eq 14 ] || { echo "not 14 pictures"; exit 1; }
echo "the rendered icons match their drawings"
