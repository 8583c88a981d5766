#!/usr/bin/env bash
# build.sh [FLAVOUR] [--clean]: configures and builds one flavour of the project: "release"
# (default), "asan", or "fuzz" (the libFuzzer programs, with clang; skipped when clang is not
# installed). With --clean nothing of an earlier build is reused.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
targets=()
# --clean: every object is compiled again, even where an earlier build left one.
clean=()
[ "${2:-}" = --clean ] && clean=(--clean-first)

case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_BENCHMARKS=OFF -DQUILLORA_WERROR=ON) ;;
  fuzz)
    # libFuzzer comes with clang; without it there is nothing to build.
    if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
      echo "build.sh: clang is not installed; the fuzz programs are skipped"
      exit 0
    fi
    # clang alone is not enough: its libFuzzer and sanitizer runtimes come in another package.
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
    if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
      rm -rf "$probe"
      echo "build.sh: clang cannot link libFuzzer here (libclang-rt missing?); the fuzz programs are skipped"
      exit 0
    fi
    rm -rf "$probe"
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_FUZZ=ON -DQUILLORA_BENCHMARKS=OFF
             -DCMAKE_CXX_COMPILER=clang++)
    targets=(--target fuzz_all) ;;
  *) echo "usage: build.sh [release|asan|fuzz] [--clean]" >&2; exit 64 ;;
esac

build="$top/build/$flavour"
cmake -S "$top" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" "${clean[@]}" "${targets[@]}"
