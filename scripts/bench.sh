#!/usr/bin/env bash
# Builds and runs every benchmark and prints one table: each figure's median and spread (the
# repetitions' standard deviation as a share of the median), its floor's, their ratio and the
# group's goal. A benchmark named "<Group>_Baseline[/arg]" is the floor, the plain work
# (reading and writing the same bytes, a plain program doing the same job, a bare window)
# that the others of its group and argument are measured against, in the same program and
# interleaved with them. BENCH_ARGS passes options on (--benchmark_filter=Check).
# BENCH_PROFILE=1 then profiles each benchmark that missed its goal, and its floor, with perf
# and prints where their time goes: user space and kernel, by library, and the functions that
# take the most.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARLEN_BENCH=ON -DQUARLEN_TESTS=OFF -DQUARLEN_GUI=ON \
  >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-4}" >/dev/null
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
missed = open(os.path.join(sys.argv[1], "missed"), "w")
# The goal of each group, as a ratio to its floor (and, for start-up, extra peak memory).
GOALS = {
    "Check": 1.5, "CheckProcess": 1.5, "LoadSave": 2.0,
    "StartupOffscreen": 1.3, "StartupX": 1.3, "AutoSearch": 1.2, "AutoSearchAdd": 1.5,
}
MEMORY_GOAL_MIB = {"StartupOffscreen": 8.0, "StartupX": 8.0}
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
runs = {}  # (program, run name) -> {"median": benchmark, "stddev": benchmark}
order = []
for f in sorted(os.listdir(sys.argv[1])):
    if not f.endswith(".json"):
        continue
    try:
        data = json.load(open(os.path.join(sys.argv[1], f)))
    except ValueError:
        continue  # a program none of whose benchmarks matched the filter
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            print(f"{f[:-5]} {b.get('run_name', b['name'])}: {b.get('error_message', 'failed')}")
            continue
        agg = b.get("aggregate_name", "median") if b.get("run_type") == "aggregate" else "median"
        k = (f[:-5], b.get("run_name", b["name"]))
        if k not in runs:
            runs[k] = {}
            order.append(k)
        runs[k][agg] = b

def ms(b):
    return b["real_time"] * scale[b["time_unit"]]

def spread(r):
    """The spread of the repetitions, as a share of the median."""
    m, sd = r.get("median"), r.get("stddev")
    return 100.0 * ms(sd) / ms(m) if m and sd and ms(m) > 0 else 0.0

# "Group_Name/arg" pairs with "Group_Baseline/arg" of the same program.
def key(prog, name):
    base, _, args = name.partition("/")
    return (prog, re.split(r"_", base)[0], args)
floors = {key(p, n): runs[(p, n)] for p, n in order if "Baseline" in n}
print(f"{'benchmark':50} {'median':>10} {'spread':>7} {'floor':>10} {'spread':>7} "
      f"{'ratio':>6} {'goal':>6}  verdict")
for prog, name in order:
    if "Baseline" in name or "median" not in runs[(prog, name)]:
        continue
    r = runs[(prog, name)]
    b = r["median"]
    group = key(prog, name)[1]
    ref = floors.get(key(prog, name))
    line = f"{prog + ' ' + name:50} {ms(b):8.3f}ms {spread(r):6.1f}%"
    extra = "".join(f" {k}={b[k]:.1f}" for k in ("per_drawing_us",) if k in b)
    if ref and "median" in ref:
        rb = ref["median"]
        ratio = ms(b) / ms(rb)
        goal = GOALS.get(group)
        verdict = "" if goal is None else ("met" if ratio <= goal else "MISSED")
        if verdict == "MISSED":
            missed.write(f"{prog}\t{name}\t{rb.get('run_name', rb['name'])}\n")
        line += f" {ms(rb):8.3f}ms {spread(ref):6.1f}% {ratio:5.2f}x"
        line += f" {goal:5.2f}x  {verdict}" if goal else f" {'':>6}"
        if "peak_MiB" in b and "peak_MiB" in rb:
            more = b["peak_MiB"] - rb["peak_MiB"]
            extra += f" peak {b['peak_MiB']:.1f} MiB (floor {rb['peak_MiB']:.1f}, +{more:.1f})"
            if group in MEMORY_GOAL_MIB:
                met = more <= MEMORY_GOAL_MIB[group]
                extra += f" goal +{MEMORY_GOAL_MIB[group]:.0f} MiB {'met' if met else 'MISSED'}"
    else:
        line += f" {'':>10} {'':>7} {'':>6} {'':>6}"
        if "peak_MiB" in b:
            extra += f" peak {b['peak_MiB']:.1f} MiB"
    print(line + extra)
PY

[ "${BENCH_PROFILE:-}" = 1 ] || exit 0
command -v perf >/dev/null || { echo "BENCH_PROFILE: perf is not installed (scripts/deps.sh test installs it)"; exit 0; }
# One benchmark under perf, followed into the programs it starts. perf records only while
# the benchmark's loop runs once more after its timed runs (bench/perf_window.cpp), so the
# set-up before the loop is not in the profile.
mkfifo "$out/perf.control" "$out/perf.ack"
profile() {  # profile <program> <benchmark name>
  local data="$out/perf.data"
  if ! QUARLEN_PERF_CONTROL="$out/perf.control" QUARLEN_PERF_ACK="$out/perf.ack" \
       perf record -q -g -D -1 --control "fifo:$out/perf.control,$out/perf.ack" -o "$data" -- \
       "$build/bench/$1" --benchmark_repetitions=1 \
       --benchmark_filter="^$(printf '%s' "$2" | sed 's/[][\.^$*+?(){}|]/\\&/g')\$" \
       >/dev/null 2>"$out/perf.err"; then
    echo "  perf could not record: $(head -1 "$out/perf.err")"
    return
  fi
  echo "  $(perf report -i "$data" --stdio 2>/dev/null | grep -m1 '^# Samples' | sed 's/^# //')"
  echo "  by library (user space and kernel):"
  perf report -i "$data" --stdio --no-children --sort dso -g none --percent-limit 2 2>/dev/null |
    grep -v '^#' | grep -v '^$' | head -8 | sed 's/^/    /'
  echo "  functions taking the most (own time):"
  perf report -i "$data" --stdio --no-children --sort dso,sym -g none --percent-limit 1.5 \
    2>/dev/null | grep -v '^#' | grep -v '^$' | head -14 | cut -c1-150 | sed 's/^/    /'
}
while IFS=$'\t' read -r prog name floor; do
  echo
  echo "== $prog $name (missed its goal): where the time goes"
  profile "$prog" "$name"
  echo "-- its floor, $floor:"
  profile "$prog" "$floor"
done <"$out/missed"
