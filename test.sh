#!/usr/bin/env bash
# test.sh: installs what the build needs, builds from scratch and runs every test, plain and
# under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail

top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install_dependencies.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

for flavour in release asan; do
  echo "== $flavour build"
  "$top/scripts/build.sh" "$flavour"
  echo "== $flavour tests"
  ctest --test-dir "$top/build/$flavour" --output-on-failure -j "$jobs"
done
echo "All tests passed."
