#!/usr/bin/env bash
# Renders the program's and the month file's icons from their drawings in resources/icons/ to
# the hicolor theme's sizes and to Windows icon files. The rendered files are kept in the
# repository; run this after changing a drawing (and the icon test compares them with a fresh
# rendering). Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
# Usage: scripts/render-icons.sh [OUTPUT_FOLDER]   (default: resources/icons)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../resources/icons" && pwd)
out=${1:-$source_dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# drawing, hicolor context, name in the theme, Windows icon file
icons=(
  "zeveruv.svg apps zeveruv zeveruv.ico"
  "zeveruv-month.svg mimetypes application-x-zeveruv-month zeveruv-month.ico"
)
for icon in "${icons[@]}"; do
  read -r drawing context name ico <<<"$icon"
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "$out/hicolor/${size}x${size}/$context"
    rsvg-convert --width "$size" --height "$size" "$source_dir/$drawing" \
      --output "$out/hicolor/${size}x${size}/$context/$name.png"
  done
  # Windows shows 16, 32 and 48 as bitmaps and takes the 256 as PNG, as its own icons are made.
  sizes=()
  for size in 16 32 48; do
    sizes+=("$out/hicolor/${size}x${size}/$context/$name.png")
  done
  icotool --create --output "$work/$ico" "${sizes[@]}" \
    --raw="$out/hicolor/256x256/$context/$name.png"
  mv "$work/$ico" "$out/$ico"
done
