#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source package of qtbase with
# Debian's MinGW-w64, once per machine, into a cache folder keyed by the Qt
# version and the options below. Prints the folder on its last line; a second
# run finds it and does nothing.
#
#   scripts/build-qt-windows.sh            # the cache folder, built if missing
#
# MEVOLTA_QT_CACHE sets where the caches live (default ~/.cache/mevolta).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

QT_VERSION=6.4.2
TOOLCHAIN=$top/packaging/windows/mingw64-toolchain.cmake
# Applied to Debian's source before the build (each says why at its top).
PATCHES=("$top"/packaging/windows/qtbase-*.patch)
# Only what the program and its tests use: Core, Gui, Widgets, PrintSupport
# and Test, the windows and offscreen platforms, the Windows style, PNG, JPEG
# and ICO. The windows platform plugin needs OpenGL on in 6.4.2 and tablet
# events off (Debian's source leaves out the headers they need).
OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_printsupport=ON -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF
    -DFEATURE_gif=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DINPUT_pcre=qt -DINPUT_zlib=qt -DINPUT_libpng=qt -DINPUT_libjpeg=qt
    -DINPUT_freetype=qt -DINPUT_harfbuzz=qt
)
key=$( (echo "$QT_VERSION"; printf '%s\n' "${OPTIONS[@]}"; cat "$TOOLCHAIN" "${PATCHES[@]}") | sha256sum | cut -c1-12)
cache=${MEVOLTA_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mevolta}
prefix=$cache/qt-$QT_VERSION-mingw64-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

./scripts/install-deps.sh windows
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
start=$(date +%s)
(
    cd "$work"
    echo "Fetching the source package of qtbase $QT_VERSION" >&2
    apt-get source -qq qt6-base="$QT_VERSION*" >/dev/null 2>&1 || apt-get source -qq qt6-base >/dev/null
) 
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
[ -n "$src" ] || { echo "no qtbase source in $work" >&2; exit 1; }
for patch in "${PATCHES[@]}"; do
    patch -s -p1 -d "$src" < "$patch"
done
echo "Configuring qtbase for Windows in $work/build" >&2
cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${OPTIONS[@]}" >"$work/configure.log" 2>&1 \
    || { tail -40 "$work/configure.log" >&2; exit 1; }
echo "Building qtbase for Windows (about 40 minutes on two cores)" >&2
ninja -C "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 1; }
ninja -C "$work/build" install >"$work/install.log" 2>&1 || { tail -40 "$work/install.log" >&2; exit 1; }
took=$(( $(date +%s) - start ))
echo "$took" > "$prefix/.build-seconds"
touch "$prefix/.complete"
rm -rf "$work"
echo "Qt $QT_VERSION for Windows built in $took s" >&2
echo "$prefix"
