#!/usr/bin/env bash
# CI step: the whole test suite built with AddressSanitizer (leak checking
# included) and UndefinedBehaviorSanitizer, in ./build-clang (or $CLANG_BUILD_DIR),
# built with clang together with the fuzz targets.
# Any sanitizer report fails the test that triggered it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# One clang build serves this step and the fuzz step (scripts/fuzz.sh
# configures the same folder the same way), so the code is compiled twice in
# CI: once with gcc for the test suite and once here.
BUILD_DIR=${CLANG_BUILD_DIR:-build-clang}
JOBS=${JOBS:-$(nproc)}

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$BUILD_DIR" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEVOLTA_SANITIZE=ON -DMEVOLTA_FUZZ=ON -DMEVOLTA_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"

# Leaks of Qt's own start-up (fontconfig and friends) are listed, with the
# reason for each, in scripts/lsan.supp; nothing of the program is suppressed.
# The leak checker's tracer reads the dynamic TLS ranges it records from
# __tls_get_addr; with Debian 12's glibc it records bogus ones for Qt's
# plug-ins and crashes at exit ("Tracer caught signal 11"), so it does not
# intercept that call.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS" --timeout 900
