#!/usr/bin/env bash
# kill_harness.sh: the full SIGKILL run: builds release, then kills each file writer 1,000 times
# (settings, screen, program, password), and as often the naive truncate-and-write writer and
# the settings written one key per replacement, and prints torn files, mixed records and stray
# temporaries per writer. Usage: kill_harness.sh [KILLS]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-1000}
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6} "$top/scripts/build.sh" release >/dev/null
"$top/build/release/tests/kill/kill_harness" --kills "$kills" settings screen program password naive perkey
