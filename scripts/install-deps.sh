#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and taking
# screenshots of Mevolta needs. Idempotent and quiet when all is there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools qt6-svg-dev libgl-dev qt6-translations-l10n
    libqt6svg6 qt6-image-formats-plugins
    xvfb xauth xdotool imagemagick poppler-utils
    fonts-dejavu-core
    clang libclang-rt-14-dev dpkg-dev file desktop-file-utils appstream
    shared-mime-info xdg-utils libfile-mimeinfo-perl
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
