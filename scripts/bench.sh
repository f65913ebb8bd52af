#!/usr/bin/env bash
# Builds and runs every benchmark and prints one line per figure with its ratio against
# its baseline. A benchmark named "<Group>/Baseline" (or ending in "Baseline") is the plain
# work (reading and writing the same bytes, listing the same folders) that the others of
# its group are measured against.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARLEN_BENCH=ON -DQUARLEN_TESTS=OFF \
  -DQUARLEN_GUI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_format=json --benchmark_out="$out/$(basename "$b").json" \
       --benchmark_out_format=json ${BENCH_ARGS:-} >/dev/null
done
python3 - "$out" <<'PY'
import json, os, sys
rows = []
for f in sorted(os.listdir(sys.argv[1])):
    data = json.load(open(os.path.join(sys.argv[1], f)))
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        rows.append((f[:-5], b["name"], b["real_time"], b["time_unit"], b))
import re
def group(name):
    return re.split(r"[_/]", name)[0]
base = {}
for prog, name, t, unit, b in rows:
    if "Baseline" in name:
        base[(prog, group(name))] = (t, unit)
for prog, name, t, unit, b in rows:
    extra = "".join(f" {k}={b[k]:.1f}" for k in ("peak_MiB", "per_drawing_us") if k in b)
    ref = base.get((prog, group(name)))
    if "Baseline" in name or not ref:
        print(f"{prog} {name}: {t:.3f} {unit}{extra}")
    else:
        print(f"{prog} {name}: {t:.3f} {unit}, {t / ref[0]:.2f}x its baseline{extra}")
PY

# Peak memory of the program in its window with a large installation open.
gui="${GUI_BUILD_DIR:-$root/build}/quarlen-mugen-config"
if [ ! -x "$gui" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" -j"$(nproc)" >/dev/null
  gui="$root/build/quarlen-mugen-config"
fi
big="$out/big"
cp -r "$root/examples/mugen" "$big"
python3 - "$big/data/select.def" <<'PY'
import sys
lines = ["[CHARACTERS]"]
lines += [f"char{i:05d}\\char{i:05d}.def,stages\\s{i % 1000:04d}.def,ORDER={1 + i % 3};Character {i}" for i in range(10000)]
lines += ["", "[EXTRASTAGES]"]
lines += [f"STAGES\\S{i:04d}.DEF;Stage {i}" for i in range(1000)]
lines += ["", "[OPTIONS]", "ARCADE.MAXMATCHES=6,1,1,0,0,0,0,0,0,0", "TEAM.MAXMATCHES=4,1,1,0,0,0,0,0,0,0"]
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode())
PY
printf '%s\\\r\n' "$(printf '%s' "$big" | tr '/' '\\')" > "$out/rzk.cfg"
(cd "$out" && QT_QPA_PLATFORM=offscreen exec "$gui" >/dev/null 2>&1) &
pid=$!
peak=0
for _ in $(seq 40); do
  sleep 0.25
  kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "window peak memory: $((peak / 1024)) MiB with 10,000 characters and 1,000 stages open (goal: under 80 MiB)"
