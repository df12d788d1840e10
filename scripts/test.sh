#!/usr/bin/env bash
# Installs what is missing, builds, starts the test peers and runs every test,
# then runs the whole suite again built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh runtime build test
# Let clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
. tests/peers/peers.sh
peers_start

for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  # One test per core: on a small machine more at once only slows each
  # end-to-end test past its limits.
  ctest --preset "$preset" --parallel "$(nproc)"
done
