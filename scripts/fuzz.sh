#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time, seeded with the demo files and the test fixtures.
#   scripts/fuzz.sh [seconds per harness]      (default 60; the test command runs 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-60}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARLEN_FUZZ=ON -DQUARLEN_GUI=OFF -DQUARLEN_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seed() {  # seed <harness> <find expression...>
  local dir="$work/$1"; shift
  mkdir -p "$dir"
  find "$root/examples" "$root/tests/data" -type f "$@" -exec cp --backup=numbered {} "$dir/" \; 2>/dev/null || true
}
seed fuzz_line_reader
seed fuzz_mugen_cfg -iname '*.cfg'
seed fuzz_select_def -iname 'select*.def'
seed fuzz_system_def -iname 'system*.def'
seed fuzz_fight_def -iname 'fight*.def'
seed fuzz_char_def -ipath '*chars*' -iname '*.def'
seed fuzz_stage_def -ipath '*stages*' -iname '*.def'
seed fuzz_rzk_cfg -iname 'rzk*.cfg'
seed fuzz_sprite -iname '*.sff'
printf 'C:\\MUGEN\\\r\nING\r\nPAGESOFF=SYS|ADD|\r\nKOF\\SYSTEM.DEF\r\n' > "$work/fuzz_rzk_cfg/sample"

failed=0
for harness in "$build"/fuzz/fuzz_*; do
  name="$(basename "$harness")"
  mkdir -p "$work/$name"
  log="$work/$name.log"
  if (cd "$work" && "$harness" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work/$name" >"$log" 2>&1); then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: ok, $runs inputs in ${secs}s, no crash, no sanitizer finding"
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$log"; failed=1
  fi
done
exit $failed
