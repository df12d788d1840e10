#!/usr/bin/env bash
# Plays the full-screen weather effect of every kind on a private X server
# with a compositing manager (xcompmgr), through the app's own presenter,
# window and X adapters (vanto-weather-effect-probe), at scale 1 on a
# 1920x1080 screen, then at scale 2 (QT_SCALE_FACTOR=2) on a 3840x2160 one:
# the same 1920x1080 points. Prints per kind the frames drawn, the median,
# 95th percentile and longest frame (scene graph synchronisation to swap, on
# the software backend), how many took over 16 ms, the longest gap between
# frames and the process's CPU per frame against a yardstick window measured
# first in the same run; then the RSS before the first effect and after the
# last, and the CPU and context switches of the second and third seconds after.
#   VANTO_BENCH_NO_BUILD=1  use the build as it is
#   VANTO_BENCH_BUILD_DIR=D measure the build in D (build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VANTO_BENCH_BUILD_DIR:-build/release}
if [ -z "${VANTO_BENCH_NO_BUILD:-}" ]; then
  cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release --target vanto-weather-effect-probe >/dev/null
fi
probe=$build/bench/vanto-weather-effect-probe

source tests/peers/peers.sh
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
peers_dir=$(mktemp -d)
trap peers_stop EXIT
export XDG_RUNTIME_DIR="$peers_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for run in "1 1920x1080" "2 3840x2160"; do
  read -r scale size <<<"$run"
  peers_xvfb_args=(-screen 0 "${size}x24")
  peers_start_xvfb
  xcompmgr >"$peers_dir/xcompmgr.log" 2>&1 &
  peers_pids+=($!)
  QT_SCALE_FACTOR=$scale "$probe"
  kill "${peers_pids[@]}" 2>/dev/null || true
  peers_pids=()
  echo
done
