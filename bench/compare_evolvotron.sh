#!/usr/bin/env bash
# compare_evolvotron.sh: a painted 5x5 generation of Quillora against the same grid bred by
# evolvotron (a mutated function rendered at 384x216 for each of the 24 offspring), in one run.
# Prints both times and their ratio. Needs build/release (./run.sh or scripts/build.sh).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bench="${SCREEN_BENCH:-$top/build/release/bench/screen_bench}"
[ -x "$bench" ] || { echo "build first: scripts/build.sh release" >&2; exit 1; }
if ! command -v evolvotron_render >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get install -y --no-install-recommends evolvotron >/dev/null
fi

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# evolvotron: one generation is 24 mutations of a parent, each rendered as a 384x216 image.
evolvotron_mutate -g > "$work/parent.xml"
evolvotron_generation() {
  for i in $(seq 1 24); do
    evolvotron_mutate < "$work/parent.xml" > "$work/child$i.xml"
    evolvotron_render -s 384x216 -o "$work/child$i.png" < "$work/child$i.xml"
  done
}
best_evolvotron=""
for run in 1 2 3; do
  start=$(date +%s%N)
  evolvotron_generation
  elapsed=$(( $(date +%s%N) - start ))
  if [ -z "$best_evolvotron" ] || [ "$elapsed" -lt "$best_evolvotron" ]; then best_evolvotron=$elapsed; fi
done

# Quillora: the painted generations of the screen benchmark (5x5 panes of 384x216).
"$bench" --benchmark_filter='painted' --benchmark_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true > "$work/quillora.json" 2>/dev/null

python3 - "$work/quillora.json" "$best_evolvotron" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
evolvotron_ms = int(sys.argv[2]) / 1e6
print(f"evolvotron, 24 offspring at 384x216: {evolvotron_ms:8.1f} ms (best of 3)")
for run in runs:
    if run.get("aggregate_name") != "median":
        continue
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    ms = run["real_time"] * scale
    name = run["run_name"].split("/", 1)[1]
    print(f"quillora {name}: {ms:8.2f} ms  ({evolvotron_ms / ms:6.0f}x faster)")
PY
