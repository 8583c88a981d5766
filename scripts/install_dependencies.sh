#!/usr/bin/env bash
# install_dependencies.sh: installs the Debian packages the build and its tests need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-wayland libgl-dev libsodium-dev zlib1g-dev
  libxcb1-dev libxcb-xtest0-dev libxcb-screensaver0-dev
  wayland-protocols libwayland-dev mutter dbus libglib2.0-bin sway grim wtype
  pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-good
  xvfb xscreensaver
  poppler-utils python3 clang-format git
  dpkg-dev lintian appstream desktop-file-utils libxml2-utils file man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
