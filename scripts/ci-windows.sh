#!/usr/bin/env bash
# CI's Windows step: builds the Windows programs, the installer and the zip
# (scripts/build-windows.sh, with Qt for Windows from the machine's cache,
# built first when missing), then runs under Wine the core tests of the
# Windows build (the files, the frames, the upload and the receive rules)
# and the link's tests against the Linux control-unit emulator on a COM port
# of the Wine prefix, through the program's Win32 serial port.
# scripts/test-windows.sh runs the whole suite and the installer check.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
BUILD_DIR=${BUILD_DIR:-build-windows}
./scripts/build-windows.sh
export WINEPREFIX=$top/$BUILD_DIR/wine-prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$top/$BUILD_DIR/wine-run.sh" wineboot -i >/dev/null 2>&1
fi
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -L unit
# Emulator terminals linked as COM ports by an interrupted run.
find "$WINEPREFIX/dosdevices" -maxdepth 1 -name 'com*' -xtype l -delete
rm -f "$(dirname "$(mktemp -u)")"/mevolta-com*.lock /tmp/mevolta-com*.lock
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^tst_devicelinkcore$'
