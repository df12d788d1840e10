#!/usr/bin/env bash
# Installs what is missing to build and run it (none of the test tools), builds a Release build and starts Vanto on the current X11 display.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "Vanto needs an X11 display, and DISPLAY is not set." >&2
  echo "Run it from an X11 desktop session, or start one for a try: Xvfb :1 & DISPLAY=:1 $0" >&2
  exit 1
fi

bash scripts/install-deps.sh runtime build
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/src/app/vanto "$@"
