#!/usr/bin/env bash
# Renders the desktop icon in the hicolor theme sizes from the window icon
# (resources/icons/icons/mevolta1.ico, itself rendered from
# resources/source/icons/mevolta.svg) and copies the vector source as the
# scalable icon. Run it after the window icon changes and commit the result.
# Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
ID=org.mevolta.Mevolta
ICO=resources/icons/icons/mevolta1.ico
SVG=resources/source/icons/mevolta.svg
OUT=packaging/icons/hicolor
PNG_OPTS=(-strip -define png:exclude-chunks=date,time)

rm -rf "$OUT"
# The sizes the window icon carries are taken as they are; the others are
# scaled down from its 256-pixel picture.
declare -A frame
while read -r index size; do frame[$size]=$index; done < <(
    identify -format '%p %w\n' "$ICO" | awk '{ print $1, $2 }')
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$OUT/${size}x${size}/apps"
    target="$OUT/${size}x${size}/apps/$ID.png"
    if [ -n "${frame[$size]:-}" ]; then
        convert "$ICO[${frame[$size]}]" "${PNG_OPTS[@]}" "png32:$target"
    else
        convert "$ICO[${frame[256]}]" -filter Lanczos -resize "${size}x${size}" "${PNG_OPTS[@]}" "png32:$target"
    fi
done
mkdir -p "$OUT/scalable/apps"
cp "$SVG" "$OUT/scalable/apps/$ID.svg"
find "$OUT" -type f | sort
