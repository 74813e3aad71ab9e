#!/usr/bin/env bash
# Soak: the main window's Send and Recieve against the control-unit emulator
# over a pseudo-terminal, with about 1 % garbage bytes and 1 % dropped frames
# on the unit's side of the line. Every upload must be stored as sent; every
# receive must end complete and equal to what was sent, or be reported
# incomplete with the editor's program untouched; resident memory must stay
# flat. Prints the figures.
#
#   scripts/soak.sh [--cycles N] [--seed N] [--garbage P] [--drop P]   (default 200 cycles)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target mevolta-soak suit-emulator >/dev/null
exec "$BUILD_DIR/tools/soak/mevolta-soak" "$@"
