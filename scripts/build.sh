#!/usr/bin/env bash
# build.sh: configures and builds one flavour of the project: "release" (default) or "asan".
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}

case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_BENCHMARKS=OFF) ;;
  *) echo "usage: build.sh [release|asan]" >&2; exit 64 ;;
esac

build="$top/build/$flavour"
cmake -S "$top" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
