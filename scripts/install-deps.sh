#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Runs as root, or through sudo when that is available.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev libgl-dev libxkbcommon-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qttest
  qt6-qpa-plugins libqt6svg6 fonts-dejavu-core
  libxcb1-dev libxcb-xinput-dev libxcb-xfixes0-dev libxcb-keysyms1-dev
  libxcb-randr0-dev libxcb-shape0-dev libxcb-xtest0-dev libglib2.0-dev
  libecal2.0-dev evolution-data-server
  libpulse-dev libcanberra-dev libcanberra-pulse sound-theme-freedesktop pulseaudio pulseaudio-utils
  xvfb x11-xserver-utils openbox xfwm4
  dbus python3-dbusmock python3-dbus python3-gi openssl fuse3 python3-fusepy
  libbenchmark-dev libicu-dev libarchive-dev
  libsqlite3-dev libebook1.2-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
