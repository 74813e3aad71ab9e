#!/usr/bin/env bash
# Builds Mevolta for 64-bit Windows on this Debian machine and makes its
# installer and portable zip:
#
#   scripts/build-windows.sh
#     build-windows/Mevolta-<version>-setup.exe   the installer
#     build-windows/Mevolta-<version>-windows.zip  the same folder, portable
#
# Qt for Windows is built once per machine from Debian's qtbase source
# (scripts/build-qt-windows.sh, about 40 minutes on two cores) and then
# taken from its cache. BUILD_DIR sets the build folder (build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
BUILD_DIR=${BUILD_DIR:-build-windows}

./scripts/install-deps.sh windows
qt=$(./scripts/build-qt-windows.sh | tail -n 1)
# The tests of the Windows build run the Linux build's control-unit emulator.
emulator=$top/${LINUX_BUILD_DIR:-build}/tools/suit-emulator/suit-emulator

# Qt's own toolchain file finds the Windows Qt and the host's tools, and
# hands the compiler over to ours.
cmake -G Ninja -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/packaging/windows/mingw64-toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DMEVOLTA_HOST_EMULATOR="$emulator" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

version=$(sed -n 's/^project(Mevolta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Mevolta-$version
deploy=$BUILD_DIR/deploy/$name
rm -rf "$BUILD_DIR/deploy"
cmake --install "$BUILD_DIR" --prefix "$deploy" >/dev/null
./scripts/deploy-windows.sh "$qt" "$deploy"

# The installer installs and removes exactly the files of the folder.
(
    cd "$deploy"
    find . -type d ! -name . | sed 's|^\./||; s|/|\\|g' | sort | while read -r d; do
        printf 'CreateDirectory "$INSTDIR\\%s"\n' "$d"
    done
    find . -type f | sed 's|^\./||' | sort | while read -r f; do
        printf 'File "/oname=%s" "%s"\n' "${f//\//\\}" "$PWD/$f"
    done
) > "$BUILD_DIR/deploy/install-files.nsh"
(
    cd "$deploy"
    find . -type f | sed 's|^\./||; s|/|\\|g' | sort | while read -r f; do
        printf 'Delete "$INSTDIR\\%s"\n' "$f"
    done
    find . -type d ! -name . | sed 's|^\./||; s|/|\\|g' | sort -r | while read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$d"
    done
) > "$BUILD_DIR/deploy/uninstall-files.nsh"
makensis -V2 -DVERSION="$version" -DSOURCE="$top/$deploy" \
    -DOUTFILE="$top/$BUILD_DIR/$name-setup.exe" packaging/windows/installer.nsi
rm -f "$BUILD_DIR/$name-windows.zip"
(cd "$BUILD_DIR/deploy" && zip -qr9 "$top/$BUILD_DIR/$name-windows.zip" "$name")
ls -l "$BUILD_DIR/$name-setup.exe" "$BUILD_DIR/$name-windows.zip" | awk '{printf "%s  %.1f MB\n", $NF, $5 / 1048576}'
