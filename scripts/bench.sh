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
def group(name):
    return name.split("/")[0].replace("Baseline", "").rstrip("_")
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
