#!/usr/bin/env bash
# Builds and runs every benchmark and prints one line per figure with its ratio against
# its baseline. A benchmark named "<Group>/Baseline" (or ending in "Baseline") is the plain
# work (reading and writing the same bytes, listing the same folders) that the others of
# its group are measured against.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARLEN_BENCH=ON -DQUARLEN_TESTS=OFF -DQUARLEN_GUI=ON \
  >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
out="$(mktemp -d)"
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
# The start-up benchmark also runs in an X window: a private Xvfb when there is no display.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  export DISPLAY=":$((200 + RANDOM % 100))"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
# Each benchmark is repeated, its runs interleaved at random with the others' so that a
# figure and its baseline see the same machine, and the median is kept.
reps="${BENCH_REPETITIONS:-5}"
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_format=json --benchmark_out="$out/$(basename "$b").json" \
       --benchmark_out_format=json --benchmark_repetitions="$reps" \
       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
       ${BENCH_ARGS:-} >/dev/null
done
python3 - "$out" <<'PY'
import json, os, re, sys
rows = []
for f in sorted(os.listdir(sys.argv[1])):
    if not f.endswith(".json"):
        continue
    try:
        data = json.load(open(os.path.join(sys.argv[1], f)))
    except ValueError:
        continue  # a program none of whose benchmarks matched the filter
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        rows.append((f[:-5], b.get("run_name", b["name"]), b))
# "Group_Name/arg" pairs with "Group_Baseline/arg" of the same program.
def key(prog, name):
    base, _, args = name.partition("/")
    return (prog, re.split(r"_", base)[0], args)
base = {key(p, n): b for p, n, b in rows if "Baseline" in n}
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print(f"{'benchmark':58} {'median':>11} {'baseline':>11} {'ratio':>6}")
for prog, name, b in rows:
    if "Baseline" in name:
        continue
    ms = b["real_time"] * scale[b["time_unit"]]
    ref = base.get(key(prog, name))
    extra = "".join(f" {k}={b[k]:.1f}" for k in ("peak_MiB", "per_drawing_us") if k in b)
    if ref and "peak_MiB" in ref:
        extra += f" (baseline {ref['peak_MiB']:.1f}, +{b.get('peak_MiB', 0) - ref['peak_MiB']:.1f} MiB)"
    if ref:
        rms = ref["real_time"] * scale[ref["time_unit"]]
        print(f"{prog + ' ' + name:58} {ms:9.3f}ms {rms:9.3f}ms {ms / rms:5.2f}x{extra}")
    else:
        print(f"{prog + ' ' + name:58} {ms:9.3f}ms {'':>11} {'':>6}{extra}")
PY

