#!/usr/bin/env bash
# test_installed_package.sh: installs the package ./test.sh made (build/quillora_*.deb) into this
# machine and runs the real xscreensaver daemon, as an ordinary user under Xvfb, against the hack it
# installed. For a machine that is thrown away afterwards (CI): it changes the system.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo -E); fi
packages=("$top"/build/quillora_*.deb)
[ -f "${packages[0]}" ] || { echo "test_installed_package.sh: no package in build/ (run ./test.sh)" >&2; exit 1; }

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y --no-install-recommends "${packages[0]}" >/dev/null
for path in /usr/libexec/xscreensaver/scrlsave /usr/share/xscreensaver/config/scrlsave.xml \
            /usr/share/applications/screensavers/scrlsave.desktop /usr/share/metainfo/org.quillora.scrawlet.metainfo.xml; do
  [ -e "$path" ] || { echo "FAILED: the installed package has no $path" >&2; exit 1; }
done
man -w scrlsave >/dev/null && man -w scrawl >/dev/null

# The daemon finds the hack by the bare name Set Desktop writes, in its own hacks directory. The test
# runs the daemon as an ordinary user of its own making, which needs root.
QUILLORA_INSTALLED_HACK=1 QT_QPA_PLATFORM=offscreen "${as_root[@]}" \
  "$top/build/release/tests/integration/xscreensaver_tests" --gtest_brief=1
echo "test_installed_package.sh: xscreensaver runs the installed Quillora"
