#!/usr/bin/env bash
# Renders the program's icon (icons/trelvo.svg) into the PNG sizes the install puts in
# share/icons/hicolor. Run after a change to the drawing; needs rsvg-convert (librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$here/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$here/icons/trelvo.svg" -o "$here/icons/${size}x${size}/trelvo.png"
done
