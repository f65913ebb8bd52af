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

# The corpora, in memory where the system offers it: libFuzzer writes every input that finds
# something new as a file of its own, thousands in a run, and they go when the run ends.
work="$(mktemp -d -p /dev/shm quarlen-fuzz-corpora.XXXXXX 2>/dev/null || mktemp -d)"
# The harnesses' scratch engine folders: in memory too (each input is written and saved,
# flushed to the disk), else beside the corpora.
scratch="$(mktemp -d -p /dev/shm quarlen-fuzz-scratch.XXXXXX 2>/dev/null || true)"
[ -n "$scratch" ] || { scratch="$work/tmp"; mkdir -p "$scratch"; }
trap 'rm -rf "$work" "$scratch"' EXIT

seed() {  # seed <harness> <find expression...>
  local dir="$work/$1"; shift
  mkdir -p "$dir"
  find "$root/examples" "$root/tests/data" -type f "$@" -exec cp --backup=numbered {} "$dir/" \; 2>/dev/null || true
}
seed fuzz_line_reader
seed fuzz_mugen_cfg -iname '*.cfg'
seed fuzz_select_def -iname 'select*.def'
seed fuzz_select_codec -iname 'select*.def'
seed fuzz_system_def -iname 'system*.def'
seed fuzz_fight_def -iname 'fight*.def'
seed fuzz_char_def -ipath '*chars*' -iname '*.def'
seed fuzz_stage_def -ipath '*stages*' -iname '*.def'
seed fuzz_rzk_cfg -iname 'rzk*.cfg'
seed fuzz_sprite -iname '*.sff'
# Archives of the demo's own character, as players download them.
mkdir -p "$work/fuzz_archive"
(cd "$root/examples/mugen/chars" && python3 - "$work/fuzz_archive" <<'PY'
import sys, tarfile, zipfile
out = sys.argv[1]
with zipfile.ZipFile(out + "/kfm.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.write("kfm/kfm.def", "Pack/kfm/kfm.def")
    z.write("kfm/kfm.sff", "Pack/kfm/kfm.sff")
with tarfile.open(out + "/kfm.tar", "w") as t:
    t.add("kfm")
PY
) || true
printf 'C:\\MUGEN\\\r\nING\r\nPAGESOFF=SYS|ADD|\r\nKOF\\SYSTEM.DEF\r\n' > "$work/fuzz_rzk_cfg/sample"

failed=0
for harness in "$build"/fuzz/fuzz_*; do
  name="$(basename "$harness")"
  mkdir -p "$work/$name"
  log="$work/$name.log"
  # Run from the work folder with the corpus named relative to it (the harnesses must not
  # change folder), and with scratch folders made in a folder of our own, so one left behind
  # is seen.
  if (cd "$work" && TMPDIR="$scratch" "$harness" -max_total_time="$secs" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$name" >"$log" 2>&1); then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    # libFuzzer's own rate: the inputs run over the whole seconds since the process started.
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    # Features when the seeds were loaded, and at the end: a harness that finds nothing beyond
    # its seeds does not reach the code it is for.
    seeded=$(grep -m1 'INITED' "$log" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo 0)
    reached=$(grep ' ft: ' "$log" | tail -n 1 | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo 0)
    left=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quarlen-fuzz-*' | wc -l)
    if [ "$reached" -le "$seeded" ]; then
      echo "fuzz $name: FAILED, coverage stayed at its seed level ($seeded features)"; failed=1
    elif [ "$left" -ne 0 ]; then
      echo "fuzz $name: FAILED, left its scratch folder behind"; failed=1
    else
      echo "fuzz $name: ok, $runs inputs in ${secs}s ($rate a second), features $seeded -> $reached, no crash, no sanitizer finding, no property broken"
    fi
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$log"; failed=1
  fi
  rm -rf "$scratch"/quarlen-fuzz-*
done
exit $failed
