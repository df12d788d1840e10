#!/usr/bin/env bash
# Installs the Debian packages of the named sets that are missing:
#   runtime  what the program loads or calls while it runs, beside the
#            libraries it links (those come with the build set)
#   build    compiler, build tools and the development files of those libraries
#   test     the formatter, the test peers (X servers, window managers, a sound
#            server, D-Bus mocks, FUSE, TLS) and the benchmark library
# scripts/run.sh installs runtime and build, scripts/test.sh all three.
# With --list it prints the sets' packages, one a line, and installs nothing.
# Runs as root, or through sudo when that is available.
set -euo pipefail

runtime=(
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qt6-qpa-plugins libqt6svg6 qt6-image-formats-plugins fonts-dejavu-core
  evolution-data-server libcanberra-pulse sound-theme-freedesktop xdg-utils
)
build=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev libgl-dev libxkbcommon-dev
  libxcb1-dev libxcb-xinput-dev libxcb-xfixes0-dev libxcb-keysyms1-dev
  libxcb-randr0-dev libxcb-shape0-dev libglib2.0-dev
  libecal2.0-dev libebook1.2-dev libpulse-dev libcanberra-dev
  libicu-dev libarchive-dev libsqlite3-dev
)
test=(
  clang-format qml6-module-qttest libxcb-xtest0-dev
  xvfb x11-xserver-utils openbox xfwm4 xcompmgr xterm pulseaudio pulseaudio-utils
  dbus python3-dbusmock python3-dbus python3-gi openssl fuse3 python3-fusepy
  libbenchmark-dev
)

list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--list] runtime|build|test..." >&2; exit 2; }
packages=()
for set in "$@"; do
  case "$set" in
    runtime) packages+=("${runtime[@]}") ;;
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    *) echo "$0: no package set named '$set' (runtime, build, test)" >&2; exit 2 ;;
  esac
done
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
