#!/usr/bin/env bash
# test.sh: installs what the build needs, checks the code's layout, builds from scratch and runs
# every test, plain and under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on
# any failure.
set -euo pipefail

top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install_dependencies.sh"

echo "== layout"
"$top/scripts/check_format.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

for flavour in release asan; do
  echo "== $flavour build"
  "$top/scripts/build.sh" "$flavour" --clean
  echo "== $flavour tests"
  ctest --test-dir "$top/build/$flavour" --output-on-failure -j "$jobs"
done
# The Debian package, built from the tree and checked as the hosts and lintian see it.
echo "== package"
package=$("$top/scripts/package.sh")
"$top/tests/package/check_package.sh" "$package"
# The libFuzzer programs, when clang is installed: built, and run once over their kept inputs.
echo "== fuzz build"
"$top/scripts/build.sh" fuzz --clean
if [ -x "$top/build/fuzz/fuzz/fuzz_evaluator" ]; then
  for target in "$top"/fuzz/corpus/*/; do
    name=$(basename "$target")
    # Files, not folders: given a folder, libFuzzer would add what it finds to it.
    inputs=("$target"*)
    [ -d "$top/fuzz/crashes/$name" ] && inputs+=("$top/fuzz/crashes/$name/"*)
    "$top/build/fuzz/fuzz/fuzz_$name" "${inputs[@]}" >/dev/null 2>&1 ||
      { echo "fuzz_$name fails on its kept inputs"; exit 1; }
  done
fi
echo "All tests passed."
