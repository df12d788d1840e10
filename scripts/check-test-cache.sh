#!/usr/bin/env bash
# Fails when tests write into the user's own cache folder. Runs test programs
# in the environment it is given (ctest gives it the one every test gets), but
# under a home of its own, then looks for anything in that home's .cache.
#   scripts/check-test-cache.sh PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

run() {
  echo "== $*"
  HOME=$home "$@"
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

if [ -e "$home/.cache" ]; then
  echo "Tests wrote into the home's cache folder:" >&2
  find "$home/.cache" -maxdepth 2 >&2
  exit 1
fi
