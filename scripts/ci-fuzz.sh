#!/usr/bin/env bash
# CI step: every libFuzzer target for a short while (FUZZ_SECONDS, default 30
# each, one target per core at a time). scripts/fuzz.sh runs them for longer
# by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
exec ./scripts/fuzz.sh -t "${FUZZ_SECONDS:-30}"
