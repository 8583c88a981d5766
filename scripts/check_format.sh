#!/usr/bin/env bash
# check_format.sh: fails, naming the files, when a C++ file of the tree is not laid out as
# .clang-format says. `clang-format -i FILE` lays a file out.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(git ls-files '*.h' '*.cpp')
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "check_format.sh: not laid out as .clang-format says (clang-format -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "check_format.sh: ${#files[@]} files laid out as .clang-format says"
