#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test. The last
# line sums up: how many passed, how many were skipped (each named above with its reason)
# and how many failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
export BUILD_DIR="${BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DQUARLEN_WERROR=ON -DQUARLEN_BENCH=ON -DQUARLEN_TESTS=ON

echo "== unit and window tests (ctest)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
set +e
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" \
   --output-junit "$work/ctest.xml")
ctest_status=$?
set -e
# Counts from ctest's own report; a skipped case says why (GTEST_SKIP's message).
read -r passed skipped failed < <(python3 - "$work/ctest.xml" <<'PY'
import re, sys, xml.etree.ElementTree as ET
passed = skipped = failed = 0
try:
    cases = list(ET.parse(sys.argv[1]).getroot().iter("testcase"))
except (OSError, ET.ParseError) as e:
    print(f"no ctest report: {e}", file=sys.stderr)
    cases, failed = [], 1
for case in cases:
    name = case.get("name")
    if case.find("skipped") is not None or case.get("status") == "notrun":
        skipped += 1
        out = case.findtext("system-out") or ""
        m = re.search(r": Skipped\n(.*)", out)
        reason = m.group(1).strip() if m and m.group(1).strip() else "skipped by the test"
        print(f"skipped: {name} ({reason})", file=sys.stderr)
    elif case.find("failure") is not None or case.get("status") == "fail":
        failed += 1
    else:
        passed += 1
print(passed, skipped, failed)
PY
)
echo "ctest: $passed passed, $skipped skipped, $failed failed"
if [ "$ctest_status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
if [ "$failed" -ne 0 ]; then
  echo "summary: $passed passed, $skipped skipped, $failed failed"
  exit 1
fi

# Each further check passes (exit 0), fails, or is skipped (exit 77, its last line the reason).
for extra in "$root"/scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $(basename "$extra")"
  set +e
  bash "$extra" 2>&1 | tee "$work/check.log"
  status=${PIPESTATUS[0]}
  set -e
  case "$status" in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1))
        echo "skipped: $(basename "$extra") ($(tail -n 1 "$work/check.log"))" >&2 ;;
    *) echo "summary: $passed passed, $skipped skipped, 1 failed ($(basename "$extra"))"
       exit 1 ;;
  esac
done
echo "summary: $passed passed, $skipped skipped, 0 failed"
