#!/usr/bin/env bash
# kill_harness.sh: the full SIGKILL run: builds release, then kills each file writer 1,000 times
# (settings, the exit save, screen, program, password, autograph), and as often the naive
# truncate-and-write writer, the settings written one key per replacement and the exit save
# written one record per replacement, and prints torn files, mixed records, saves from two
# moments and stray temporaries per writer. Usage: kill_harness.sh [KILLS]
# With QUILLORA_BUILD_DIR set, the harness of that build is run as it is, and nothing is built.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-1000}
build=${QUILLORA_BUILD_DIR:-}
if [ -z "$build" ]; then
  CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6} "$top/scripts/build.sh" release >/dev/null
  build="$top/build/release"
fi
"$build/tests/kill/kill_harness" --kills "$kills" \
  settings exitsave screen program password autograph naive perkey perrecord
