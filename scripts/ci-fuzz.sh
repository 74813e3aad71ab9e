#!/usr/bin/env bash
# CI step: every libFuzzer target for a short while (FUZZ_SECONDS, default 60
# each). scripts/fuzz.sh runs them for longer by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
exec ./scripts/fuzz.sh -t "${FUZZ_SECONDS:-60}"
