#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
export BUILD_DIR="${BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DQUARLEN_WERROR=ON -DQUARLEN_BENCH=ON

echo "== unit and window tests (ctest)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") | tee "$log"
passed=$(grep -o 'tests failed out of [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)

for extra in "$root"/scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $(basename "$extra")"
  bash "$extra"
  passed=$((passed + 1))
done
echo "All tests passed (ctest cases and the checks above)."
echo "summary: $passed passed, 0 failed"
