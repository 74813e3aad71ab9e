#!/usr/bin/env bash
# CI step: the whole test suite built with AddressSanitizer (leak checking
# included) and UndefinedBehaviorSanitizer, in ./build-asan (or $ASAN_BUILD_DIR).
# Any sanitizer report fails the test that triggered it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DMEVOLTA_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"

# Leaks of Qt's own start-up (fontconfig and friends) are listed, with the
# reason for each, in scripts/lsan.supp; nothing of the program is suppressed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS" --timeout 900
