#!/usr/bin/env bash
# Builds Mevolta for Windows (scripts/build-windows.sh: the programs, the
# installer and the zip) and tests it under Wine:
#   1. the test suite of the Windows build, through CTest, each test run by
#      Wine; the link tests talk to the Linux control-unit emulator through a
#      COM port of the Wine prefix;
#   2. files: what the Windows build writes is byte for byte what the Linux
#      build writes, both ways;
#   3. the installer: a silent install, the Start-menu entry, the *.mio type
#      for the user, the program started with a file, and the uninstaller.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
BUILD_DIR=${BUILD_DIR:-build-windows}
LINUX_BUILD_DIR=${LINUX_BUILD_DIR:-build}
export LINUX_BUILD_DIR

./scripts/install-deps.sh windows
# The Linux build's emulator and tool, which the checks below compare with.
cmake -S . -B "$LINUX_BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$LINUX_BUILD_DIR" -j"$(nproc)" --target suit-emulator mevolta-cli
./scripts/build-windows.sh

run=$top/$BUILD_DIR/wine-run.sh
export WINEPREFIX=$top/$BUILD_DIR/wine-prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "=== making the Wine prefix"
    "$run" wineboot -i >/dev/null 2>&1
fi
# Emulator terminals linked as COM ports by an earlier, interrupted run.
find "$WINEPREFIX/dosdevices" -maxdepth 1 -name 'com*' -xtype l -delete 2>/dev/null || true
rm -f /tmp/mevolta-com*.lock "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp/mevolta-com*.lock

echo "=== the test suite under Wine"
# Now and then a test under Wine does not end (seen once here, at load 12,
# with no output); such a test runs once more.
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE e2e \
    --repeat after-timeout:2)
# The tests that talk to the emulator or start the built tools one at a
# time: under Wine each of them spends its time in Wine's serial port and
# process start, and two beside each other on a loaded machine have missed
# the line's timing (seen at load 12, with a sanitizer build beside them).
# One that fails runs once more; on Linux the same tests run strictly.
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1 -L e2e \
    --repeat until-pass:2)

echo "=== files: Windows and Linux write the same bytes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
linux_cli=$top/$LINUX_BUILD_DIR/tools/mevolta-cli/mevolta-cli
windows_cli=$top/$BUILD_DIR/tools/mevolta-cli/mevolta-cli.exe
for source in tests/data/cli/old-layout.mio; do
    "$linux_cli" convert "$source" -o "$work/linux" >/dev/null
    "$run" "$windows_cli" convert "$source" -o "$work/windows" >/dev/null
    cmp "$work/linux.mio" "$work/windows.mio"
    # And the other way round: each reads what the other wrote.
    "$run" "$windows_cli" convert "$work/linux.mio" -o "$work/from-linux" >/dev/null
    "$linux_cli" convert "$work/windows.mio" -o "$work/from-windows" >/dev/null
    cmp "$work/linux.mio" "$work/from-linux.mio"
    cmp "$work/windows.mio" "$work/from-windows.mio"
done
echo "same bytes"

echo "=== the installer under Wine"
version=$(sed -n 's/^project(Mevolta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
"$run" "$BUILD_DIR/Mevolta-$version-setup.exe" /S
installed="$WINEPREFIX/drive_c/Program Files/Mevolta"
[ -f "$installed/mevolta.exe" ] && [ -f "$installed/uninstall.exe" ] && [ -f "$installed/plugins/platforms/qwindows.dll" ]
ls "$WINEPREFIX"/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Mevolta/Mevolta.lnk >/dev/null
"$run" reg query 'HKCU\Software\Classes\.mio' | grep -q Mevolta.Program
"$run" reg query 'HKCU\Software\Classes\Mevolta.Program\shell\open\command' | grep -q 'mevolta.exe'
# The installed program opens a file given on its command line, as a
# double click does: the program writes the window's title to a file once it is up.
cp tests/data/cli/old-layout.mio "$work/Спина и ноги.mio"
"$run" "$installed/mevolta-cli.exe" info "$work/Спина и ноги.mio" >/dev/null
# The tool hands its PDF export to mevolta-pdf.exe beside it, with the
# Cyrillic names intact.
"$run" "$installed/mevolta-cli.exe" export-pdf "$work/Спина и ноги.mio" -o "$work/Спина и ноги.pdf" >/dev/null
head -c 5 "$work/Спина и ноги.pdf" | grep -q '%PDF-' || { echo "the installed tool wrote no PDF"; exit 1; }
QT_QPA_PLATFORM=offscreen MEVOLTA_STARTUP_PROBE=title MEVOLTA_STARTUP_PROBE_OUT="Z:$work/title.txt" \
    timeout 120 "$run" "$installed/mevolta.exe" "$work/Спина и ноги.mio" >/dev/null 2>&1 || true
grep -q "title Спина и ноги" "$work/title.txt" || { cat "$work/title.txt"; echo "the installed program did not open the file"; exit 1; }
"$run" "$installed/uninstall.exe" /S
for i in $(seq 100); do [ -e "$installed" ] || break; sleep 0.2; done
[ ! -e "$installed" ] || { ls -R "$installed"; echo "the uninstaller left files"; exit 1; }
! "$run" reg query 'HKCU\Software\Classes\Mevolta.Program' >/dev/null 2>&1
! "$run" reg query 'HKCU\Software\Classes\.mio' >/dev/null 2>&1
echo "installed, started with a file, uninstalled"
