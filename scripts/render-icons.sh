#!/usr/bin/env bash
# Renders the PNG icons of resources/icons from their SVG drawings, at the
# sizes the desktop's icon theme uses (needs rsvg-convert: librsvg2-bin).
#   scripts/render-icons.sh
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../resources/icons" && pwd)"
for svg in "$icons"/*.svg; do
  name="$(basename "$svg" .svg)"
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/$size"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/$size/$name.png"
  done
done
