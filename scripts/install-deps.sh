#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and taking
# screenshots of Mevolta needs. Idempotent and quiet when all is there.
#
#   scripts/install-deps.sh            # the Linux build and its tests
#   scripts/install-deps.sh windows    # and the Windows build: MinGW-w64,
#                                      # Wine, NSIS, Debian's source packages
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools qt6-svg-dev libgl-dev qt6-translations-l10n
    libqt6svg6 qt6-image-formats-plugins
    xvfb xauth xdotool imagemagick poppler-utils
    fonts-dejavu-core
    clang libclang-rt-14-dev dpkg-dev file desktop-file-utils appstream
    shared-mime-info xdg-utils libfile-mimeinfo-perl
)
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 wine nsis zip unzip patch
)
want_windows=0
[ "${1:-}" = windows ] && want_windows=1 && PACKAGES+=("${WINDOWS_PACKAGES[@]}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Qt for Windows is built from Debian's own source package of qtbase: apt
# needs a deb-src entry beside the deb one.
srclist=/etc/apt/sources.list.d/mevolta-deb-src.sources
if [ $want_windows -eq 1 ] && [ ! -f "$srclist" ]; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
        | $SUDO tee "$srclist" >/dev/null
    $SUDO apt-get update -qq
fi

# One query for all: the status database is read once.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
    sed -n 's/^\([^ :]*\)[^ ]* install ok installed$/\1/p')
missing=()
for p in "${PACKAGES[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
