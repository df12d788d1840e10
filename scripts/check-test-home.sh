#!/usr/bin/env bash
# Fails when a test run writes into the user's own home. Stands in for a user
# whose home is an empty folder and who sets no XDG folders: starts the test
# peers as the test command does (services the buses start take their folders
# from there), runs test programs in the environment ctest gives this check,
# and then looks whether the home is still empty.
#   scripts/check-test-home.sh PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...
set -euo pipefail
tests_cache=${XDG_CACHE_HOME-}
home=$(mktemp -d)
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
. "$(dirname "$0")/../tests/peers/peers.sh"
peers_start
trap 'peers_stop; rm -rf "$home"' EXIT
# The test environment's own cache folder wins over the peers', as under ctest.
[ -n "$tests_cache" ] && export XDG_CACHE_HOME=$tests_cache

run() {
  echo "== $*"
  "$@"
}
command=()
for arg in "$@"; do
  if [ "$arg" = -- ]; then
    run "${command[@]}"
    command=()
  else
    command+=("$arg")
  fi
done
run "${command[@]}"

# Services the buses started may still be writing as they leave with them.
peers_stop
if [ -n "$(ls -A "$home")" ]; then
  echo "Tests wrote into the home folder:" >&2
  find "$home" -mindepth 1 -maxdepth 4 >&2
  exit 1
fi
