#!/usr/bin/env bash
# idle_desktop.sh x11|gnome SCRLSAVE TESTS: runs the end-to-end tests of Set Desktop where no saver
# host runs (TESTS, the idle_desktop_tests program) as an ordinary user, since Set Desktop refuses
# root: as root it runs them as quillora-saver-test, made when missing. scrlsave goes on the PATH
# under its own name, as the autostart entry names it. "gnome" runs them beside a headless mutter
# (with_mutter.sh, which skips when mutter is not installed).
set -euo pipefail

mode=$1 scrlsave=$2 tests=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/ordinary_user.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp"
cp "$scrlsave" "$tests" "$here/../app/idle/with_mutter.sh" "$work/bin/"
cp "$here/../support/lsan_suppressions.txt" "$work/"
chmod 0755 "$work/bin"
as_ordinary_user "$work"
program="$work/bin/$(basename "$tests")"
case "$mode" in
  x11) command=("$program" --gtest_filter='*BareXSession*') ;;
  gnome) command=("$work/bin/with_mutter.sh" "$program" --gtest_filter='*OnGnome*') ;;
  *) echo "usage: idle_desktop.sh x11|gnome SCRLSAVE TESTS" >&2; exit 64 ;;
esac
# Not exec: the work folder goes once the tests end.
# A sanitizer build's leak check leaves the system libraries' own leaks at exit alone.
"${run_as[@]}" env PATH="$work/bin:/usr/local/bin:/usr/bin:/bin" TMPDIR="$work/tmp" HOME="$work" \
  LSAN_OPTIONS="print_suppressions=0:suppressions=$work/lsan_suppressions.txt" \
  ${QUILLORA_SCREENSHOTS:+QUILLORA_SCREENSHOTS="$QUILLORA_SCREENSHOTS"} "${command[@]}"
