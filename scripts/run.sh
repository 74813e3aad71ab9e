#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts it.
# With nothing changed since the last build, it starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# A build folder configured once stays configured: the build itself runs
# CMake again when a CMakeLists.txt changed.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -G Ninja -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" --target mevolta
exec "./$BUILD_DIR/mevolta" "$@"
