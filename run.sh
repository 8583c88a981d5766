#!/usr/bin/env bash
# run.sh: installs what the build needs, builds, and runs the program's main job.
set -euo pipefail

top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install_dependencies.sh"
"$top/scripts/build.sh" release >/dev/null

scrawl="$top/build/release/tools/scrawl/scrawl"
# A new random program, shown as an indented tree.
"$scrawl" random | "$scrawl" format --layout 2 -
echo
