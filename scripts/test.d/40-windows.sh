#!/usr/bin/env bash
# The core and its tests cross-built for Windows with MinGW-w64 and run under wine, in a wine
# prefix of their own. A test that cannot hold there (symbolic links wine does not make,
# file-size limits, FIFOs) is skipped with its reason.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-test}-windows"
wine=/usr/lib/wine/wine64
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ ! -x "$wine" ]; then
  echo "MinGW-w64 or wine is not installed (scripts/deps.sh test installs them)"
  exit 77
fi
prefix="$(mktemp -d)"
export WINEPREFIX="$prefix/wine" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
cleanup() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap cleanup EXIT

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUARLEN_GUI=OFF -DQUARLEN_TESTS=ON -DQUARLEN_WERROR=ON \
  -DQUARLEN_GTEST_SOURCE=/usr/src/googletest >/dev/null
# The prefix is made, and wine's own services started, before anything reads their output:
# they outlive the program that started them and would hold its pipes open. The server is
# made to stay first: asked once it already runs, it refuses.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null
"$wine" wineboot --init >/dev/null 2>&1 </dev/null
cmake --build "$build" -j6 >"$prefix/build.log" 2>&1 || { tail -50 "$prefix/build.log"; exit 1; }

set +e
(cd "$build" && ctest -j6 --output-on-failure --output-junit "$prefix/ctest.xml" \
   >"$prefix/ctest.log" 2>&1)
status=$?
set -e
# Counts the passed, skipped and failed cases of a JUnit file ctest wrote.
count() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
passed = skipped = failed = 0
try:
    cases = list(ET.parse(sys.argv[1]).getroot().iter("testcase"))
except (OSError, ET.ParseError):
    cases, failed = [], 1
for case in cases:
    if case.find("skipped") is not None or case.get("status") == "notrun":
        skipped += 1
    elif case.find("failure") is not None or case.get("status") == "fail":
        failed += 1
    else:
        passed += 1
print(passed, skipped, failed)
PY
}
read -r passed skipped failed < <(count "$prefix/ctest.xml")
# Now and then wine does not start a test's process at all (no output, a failure in a hundredth
# of a second): the failed tests are run once more, and said by name when they pass then.
if [ "$status" -ne 0 ] && [ "$failed" -gt 0 ]; then
  set +e
  (cd "$build" && ctest --rerun-failed --output-on-failure --output-junit "$prefix/again.xml" \
     >"$prefix/again.log" 2>&1)
  status=$?
  set -e
  read -r again_passed _ again_failed < <(count "$prefix/again.xml")
  if [ "$again_passed" -gt 0 ]; then
    echo "failed at first, passed when run again:"
    grep -E "Test +#[0-9]+: .* Passed" "$prefix/again.log" | sed 's/^/  /' || true
  fi
  passed=$((passed + again_passed))
  failed=$again_failed
  cat "$prefix/again.log" >>"$prefix/ctest.log"
fi
grep -E "^\s+[0-9]+ - .*\((Failed|Skipped)\)" "$prefix/ctest.log" || true
echo "windows (wine): $passed passed, $skipped skipped, $failed failed"
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  grep -B2 -A12 "\*\*\*Failed" "$prefix/ctest.log" | head -200
  exit 1
fi
