#!/usr/bin/env bash
# Puts beside the Windows programs in FOLDER everything they need to run on
# a Windows machine without Qt: the DLLs they load (Qt's and MinGW's runtime,
# found by following the programs' imports), the plugins Qt loads at run time
# (the windows platform, the Windows style, JPEG and ICO; printing to
# Windows printers is part of Qt6PrintSupport.dll itself),
# Qt's Russian texts from Debian's package, and a qt.conf that points Qt there.
#
#   scripts/deploy-windows.sh QT_FOLDER FOLDER
set -euo pipefail
qt=$1
folder=$2
gcc_dir=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | head -n 1)
search=("$qt/bin" "$gcc_dir" /usr/x86_64-w64-mingw32/lib)

mkdir -p "$folder/plugins/platforms" "$folder/plugins/styles" "$folder/plugins/imageformats" "$folder/translations"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/plugins/platforms/"
# mevolta-cli export-pdf draws off screen.
cp "$qt/plugins/platforms/qoffscreen.dll" "$folder/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/plugins/styles/"
cp "$qt/plugins/imageformats/qjpeg.dll" "$qt/plugins/imageformats/qico.dll" "$folder/plugins/imageformats/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/"
printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' > "$folder/qt.conf"

# The DLLs every executable and plugin imports, and theirs in turn; those not
# found here are Windows' own.
queue=$(find "$folder" -name '*.exe' -o -name '*.dll')
while [ -n "$queue" ]; do
    next=""
    for binary in $queue; do
        for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
            [ -f "$folder/$dll" ] && continue
            for dir in "${search[@]}"; do
                if [ -f "$dir/$dll" ]; then
                    cp "$dir/$dll" "$folder/"
                    next="$next $folder/$dll"
                    break
                fi
            done
        done
    done
    queue=$next
done
# Without debug information: the programs and DLLs a user installs.
find "$folder" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-debug
