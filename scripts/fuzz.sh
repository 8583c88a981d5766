#!/usr/bin/env bash
# fuzz.sh: builds the libFuzzer programs (clang) and runs each target for a while, all at once,
# then prints each target's executions per second and coverage. Usage: fuzz.sh [SECONDS] [TARGET...]
# Each target starts from its seeds in fuzz/corpus/TARGET and grows a working corpus in
# build/fuzz/work/TARGET; crashes land in build/fuzz/artifacts/TARGET (keep each one, once
# mended, in fuzz/crashes/TARGET so that the replay test runs it again).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(program_text numeric_program screen_reader profile_text evaluator autograph_record carried_program)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang is not installed; nothing to fuzz"
  exit 0
fi
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6} "$top/scripts/build.sh" fuzz

build="$top/build/fuzz"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/work/$target" "$build/artifacts/$target"
  "$build/fuzz/fuzz_$target" "$build/work/$target" "$top/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-16s %10s %8s %8s %s\n' target exec/s cov ft verdict
for target in "${targets[@]}"; do
  log="$build/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  verdict=ok
  grep -qE 'ERROR|property broken|Test unit written' "$log" && verdict="FAILED (see $log)"
  printf '%-16s %10s %8s %8s %s (%s runs)\n' "$target" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$verdict" "${runs:-?}"
done
exit $status
