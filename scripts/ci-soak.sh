#!/usr/bin/env bash
# CI step: the short form of the soak (scripts/soak.sh runs 200 cycles).
set -euo pipefail
cd "$(dirname "$0")/.."
exec ./scripts/soak.sh --cycles "${SOAK_CYCLES:-40}"
