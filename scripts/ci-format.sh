#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format writes; prints the
# places. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every C++ source is formatted"
