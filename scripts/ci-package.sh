#!/usr/bin/env bash
# CI step: install rules and the Debian package.
#  1. `cmake --install` into a staging folder puts every file where a Linux
#     desktop expects it; the desktop entry, the AppStream metadata and the
#     program files' MIME type validate.
#  2. CPack builds the .deb (dependencies from dpkg-shlibdeps).
#  3. apt-get installs the .deb with its dependencies, `mevolta-cli --version`
#     and `mevolta-cli export-pdf` run, the desktop knows *.mio files as the
#     program's type and offers the program to open them (xdg-mime), and the
#     installed program starts under Xvfb: its main window appears (xdotool)
#     and a screenshot is kept as build/package-start.png; started with a
#     program file, it opens the file.
#  4. The package is removed again (KEEP_PACKAGE=1 keeps it).
# Uses the build of scripts/test.sh in ./build (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DIR=$(pwd)
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$BUILD_DIR/CMakeCache.txt" ] || ./scripts/build.sh
cmake --build "$BUILD_DIR" -j"$(nproc)" >/dev/null
BUILD_DIR=$(realpath "$BUILD_DIR")
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
ID=org.mevolta.Mevolta
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

echo "--- install into a staging folder"
cmake --install "$BUILD_DIR" --prefix "$WORK/stage/usr" >/dev/null
(cd "$WORK/stage" && find . -type f | sort)
expected=(
    usr/bin/mevolta
    usr/lib/mevolta/libmevoltapictures.so
    usr/share/applications/$ID.desktop
    usr/share/mime/packages/$ID.xml
    usr/share/metainfo/$ID.metainfo.xml
    usr/share/icons/hicolor/16x16/apps/$ID.png
    usr/share/icons/hicolor/32x32/apps/$ID.png
    usr/share/icons/hicolor/48x48/apps/$ID.png
    usr/share/icons/hicolor/64x64/apps/$ID.png
    usr/share/icons/hicolor/128x128/apps/$ID.png
    usr/share/icons/hicolor/256x256/apps/$ID.png
    usr/share/icons/hicolor/scalable/apps/$ID.svg
)
HAVE_CLI=0
if [ -f tools/mevolta-cli/CMakeLists.txt ]; then
    HAVE_CLI=1
    expected+=(usr/bin/mevolta-cli usr/bin/mevolta-pdf)
fi
for f in "${expected[@]}"; do
    [ -f "$WORK/stage/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
desktop-file-validate "$WORK/stage/usr/share/applications/$ID.desktop"
appstreamcli validate --no-net "$WORK/stage/usr/share/metainfo/$ID.metainfo.xml"
MIME_TYPE=application/x-mevolta-program
grep -qx "MimeType=$MIME_TYPE;" "$WORK/stage/usr/share/applications/$ID.desktop" \
    || { echo "the desktop entry does not declare $MIME_TYPE" >&2; exit 1; }
# update-mime-database reports a malformed type file; the database it builds
# beside the staged file must know the type by its glob.
XDG_DATA_DIRS="$WORK/stage/usr/share" update-mime-database "$WORK/stage/usr/share/mime" 2>&1 \
    | tee "$WORK/mime.log"
[ ! -s "$WORK/mime.log" ] || { echo "the MIME type file has faults" >&2; exit 1; }
grep -q "^$MIME_TYPE:\*\.mio\$" "$WORK/stage/usr/share/mime/globs" \
    || { echo "the MIME database lacks *.mio" >&2; exit 1; }

echo "--- build the Debian package"
rm -f "$BUILD_DIR"/mevolta_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILD_DIR"/mevolta_*.deb)
dpkg-deb --field "$DEB" Package Version Architecture Depends Recommends
dpkg-deb --field "$DEB" Depends | grep -q libqt6widgets6 || { echo "Depends lacks the Qt libraries" >&2; exit 1; }
ls -l "$DEB"

echo "--- install the package"
cleanup_package() {
    if [ "${KEEP_PACKAGE:-0}" != 1 ]; then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq mevolta >/dev/null 2>&1 || true
    fi
    rm -rf "$WORK"
}
trap cleanup_package EXIT
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$DEB" >/dev/null
dpkg -L mevolta | grep -E '^/usr/(bin|share/(applications|metainfo|icons|mime))/' | grep -v '/$' || true
[ -x /usr/bin/mevolta ] || { echo "/usr/bin/mevolta not installed" >&2; exit 1; }
if [ $HAVE_CLI = 1 ]; then
    /usr/bin/mevolta-cli --version
    # The tool hands its PDF exports to mevolta-pdf beside it, which loads
    # the pictures from the package's own library folder.
    /usr/bin/mevolta-cli export-pdf "$SOURCE_DIR/tests/data/commands/demo.mio" -o "$WORK/demo.pdf"
    [ -s "$WORK/demo.pdf" ] || { echo "mevolta-cli export-pdf wrote no PDF" >&2; exit 1; }
fi

echo "--- the desktop opens *.mio files with the program"
# In a folder of its own, so its language settings file lands there.
mkdir -p "$WORK/run" && cd "$WORK/run"
cp "$SOURCE_DIR/tests/data/commands/demo.mio" demo.mio
filetype=$(xdg-mime query filetype demo.mio)
echo "xdg-mime query filetype demo.mio: $filetype"
[ "$filetype" = "$MIME_TYPE" ] || { echo "*.mio is not known as $MIME_TYPE" >&2; exit 1; }
handler=$(xdg-mime query default "$MIME_TYPE")
echo "xdg-mime query default $MIME_TYPE: $handler"
[ "$handler" = "$ID.desktop" ] || { echo "$MIME_TYPE does not open with $ID.desktop" >&2; exit 1; }

echo "--- start the installed program under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    /usr/bin/mevolta >"$1/mevolta.log" 2>&1 &
    pid=$!
    if ! timeout 60 xdotool search --sync --onlyvisible --name "^Mevolta$" >/dev/null; then
        echo "the main window did not appear within 60 s" >&2
        cat "$1/mevolta.log" >&2
        kill $pid 2>/dev/null; exit 1
    fi
    sleep 1
    import -window root "$2"
    kill -0 $pid || { echo "the program ended by itself" >&2; exit 1; }
    kill $pid; wait $pid 2>/dev/null || true
' _ "$WORK" "$BUILD_DIR/package-start.png"
echo "main window appeared; screenshot: $BUILD_DIR/package-start.png"

echo "--- start the installed program with a program file, as the desktop does"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    /usr/bin/mevolta demo.mio >"$1/mevolta-file.log" 2>&1 &
    pid=$!
    # The title names the file once it is open.
    if ! timeout 60 xdotool search --sync --onlyvisible --name "^demo .* Mevolta$" >/dev/null; then
        echo "the program did not open demo.mio within 60 s" >&2
        cat "$1/mevolta-file.log" >&2
        kill $pid 2>/dev/null; exit 1
    fi
    kill $pid; wait $pid 2>/dev/null || true
' _ "$WORK"
echo "demo.mio opened"
