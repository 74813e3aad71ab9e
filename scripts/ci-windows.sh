#!/usr/bin/env bash
# CI's Windows step: scripts/test-windows.sh, which builds the Windows
# programs, the installer and the zip (with Qt for Windows from the machine's
# cache, built first when missing) and tests them under Wine: the whole test
# suite, the same bytes as the Linux build in files both ways, and the
# installer.
set -euo pipefail
cd "$(dirname "$0")/.."
exec ./scripts/test-windows.sh
