#!/usr/bin/env bash
# A short fuzzing run of every reader (a longer one: scripts/fuzz.sh 600).
set -euo pipefail
exec "$(dirname "$0")/../fuzz.sh" "${QUARLEN_FUZZ_SECONDS:-5}"
