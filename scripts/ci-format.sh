#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format writes, or when one
# connects by SIGNAL()/SLOT() strings or asks for sender(); prints the places.
# Fix the format with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every C++ source is formatted"
# Connects name signal and slot by pointer to member, with a lambda where an
# argument is bound (the object or index that sender() would have given).
if git grep -n -F -e 'SIGNAL(' -e 'SLOT(' -e 'sender()' -- '*.cpp' '*.h'; then
    echo "the places above connect by strings or use sender(): connect by pointer to member" >&2
    exit 1
fi
echo "every connect is by pointer to member"
