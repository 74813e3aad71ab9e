#!/usr/bin/env bash
# Rebuilds the artwork generator and regenerates every generated picture and
# catalogue from the sources under resources/source/:
#   - the pictures listed in resources/source/*/manifest.txt (icons, banner,
#     heater pads, ...)
#   - from resources/source/anatomy/anatomy.svg and the hint tables in
#     resources/source/texts/: resources/body/, resources/parts/,
#     resources/pop/, resources/data/parts.csv, pops.csv, Contacts.csv
#   - docs/contact-sheet.png
#   - every picture the program shows also at twice the size (name@2x.ext),
#     unless --single-size is given (a quicker look while drawing)
# Usage: tools/artgen/regenerate.sh [--single-size] [build dir]   (default: build-artgen)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
options=()
if [[ "${1:-}" == "--single-size" ]]; then
    options+=(--single-size)
    shift
fi
build="${1:-$root/build-artgen}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target artgen -j2 >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/artgen/artgen" "${options[@]}" --resources "$root/resources" --docs "$root/docs"
