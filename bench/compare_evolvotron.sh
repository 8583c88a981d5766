#!/usr/bin/env bash
# compare_evolvotron.sh: one picture drawn and written as PNG by Quillora (scrawl png) against one
# by Evolvotron (evolvotron_render), on the inputs stored in bench/inputs: a dozen Evolvotron
# functions and a dozen Quillora programs. A picture's time is its tool's time at the size less
# the same tool's time at 1x1 on the same input, so that neither side is charged its start-up.
# Each time is the fastest of RUNS runs (default 5). Each of ROUNDS rounds (default 3) prints
# both sides' picture times and the ratio of their medians; the end, that ratio's min and median
# over the rounds.
# Needs build/release (./run.sh or scripts/build.sh). Pictures are written to OUT_DIR (default a
# new directory in /dev/shm, else in TMPDIR), the same for both tools.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
scrawl="${SCRAWL:-$top/build/release/tools/scrawl/scrawl}"
[ -x "$scrawl" ] || { echo "build first: scripts/build.sh release" >&2; exit 1; }
if ! command -v evolvotron_render >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get install -y --no-install-recommends evolvotron >/dev/null
fi

export QT_QPA_PLATFORM=offscreen
if [ -n "${OUT_DIR:-}" ]; then
  work=$(mktemp -d "$OUT_DIR/compare.XXXXXX")
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d /dev/shm/compare.XXXXXX)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT

python3 - "$top/bench/inputs" "$scrawl" "$work" "${RUNS:-5}" "${ROUNDS:-3}" <<'PY'
import glob, os, statistics, subprocess, sys, time

inputs, scrawl, work, runs, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
functions = sorted(glob.glob(os.path.join(inputs, "evolvotron", "*.xml")))
programs = sorted(glob.glob(os.path.join(inputs, "programs", "*.src")))
sizes = ["384x216", "1920x1080"]
out = os.path.join(work, "picture.png")

def evolvotron(path, size):
    with open(path, "rb") as function:
        subprocess.run(["evolvotron_render", "-s", size, "-o", out], stdin=function, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def quillora(path, size):
    subprocess.run([scrawl, "png", path, "--size", size, "-o", out], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# One input's picture milliseconds at each size: the fastest of the runs less the fastest at 1x1
# (start-up), the sizes taken in turn within each run so that a busy moment falls on all alike.
def picture_times(tool, path):
    best = {}
    for _ in range(runs):
        for size in ["1x1"] + sizes:
            start = time.perf_counter_ns()
            tool(path, size)
            elapsed = (time.perf_counter_ns() - start) / 1e6
            best[size] = min(best.get(size, elapsed), elapsed)
    return {size: max(best[size] - best["1x1"], 0.0) for size in sizes}, best["1x1"]

def spread(values):
    return f"min {min(values):8.2f}  median {statistics.median(values):8.2f}  max {max(values):8.2f} ms"

print(f"{len(functions)} Evolvotron functions, {len(programs)} Quillora programs; each time the fastest of "
      f"{runs} runs less the same input's 1x1 picture (start-up); PNG written on both sides to "
      f"{os.path.dirname(work)}; {rounds} rounds")
ratios = {size: [] for size in sizes}
for round in range(1, rounds + 1):
    measured = {}
    for name, tool, paths in [("evolvotron_render", evolvotron, functions), ("scrawl png", quillora, programs)]:
        results = [picture_times(tool, path) for path in paths]
        measured[name] = {size: [times[size] for times, _ in results] for size in sizes}
        start_up = statistics.median(start for _, start in results)
        print(f"round {round}: {name:17s} start-up (1x1) median {start_up:6.2f} ms")
    for size in sizes:
        evolvotron_median = statistics.median(measured["evolvotron_render"][size])
        # A Quillora picture of no measurable time would make an endless ratio: 0.01 ms is the floor.
        quillora_median = max(statistics.median(measured["scrawl png"][size]), 0.01)
        ratios[size].append(evolvotron_median / quillora_median)
        print(f"  {size:9s} evolvotron_render {spread(measured['evolvotron_render'][size])}")
        print(f"  {size:9s} scrawl png        {spread(measured['scrawl png'][size])}")
        print(f"  {size:9s} one picture (median against median): Quillora {ratios[size][-1]:5.1f}x faster")
print("Quillora faster, one picture, over the rounds:")
for size in sizes:
    print(f"  {size:9s} min {min(ratios[size]):5.1f}x  median {statistics.median(ratios[size]):5.1f}x")
PY
