#!/usr/bin/env bash
# Fails when a package sits in two of install-deps.sh's sets (run.sh would then
# install a test tool for a user's first run), or when the README's list of the
# runtime set differs from the set itself.
set -euo pipefail
cd "$(dirname "$0")/.."

for set in runtime build test; do
  [ -n "$(bash scripts/install-deps.sh --list "$set")" ] || { echo "install-deps.sh lists no $set set" >&2; exit 1; }
done
duplicates=$(bash scripts/install-deps.sh --list runtime build test | sort | uniq -d)
if [ -n "$duplicates" ]; then
  echo "In more than one set of scripts/install-deps.sh:" $duplicates >&2
  exit 1
fi

# The indented block after the README's line about the run-time packages.
readme=$(awk '/packages at run time:$/ { found = 1; next }
  found && /^    / { block = 1; print; next }
  block { exit }' README.md | tr -s ' ' '\n' | sed '/^$/d' | sort)
script=$(bash scripts/install-deps.sh --list runtime | sort)
if [ "$readme" != "$script" ]; then
  echo "README's run-time packages differ from scripts/install-deps.sh's runtime set:" >&2
  diff <(echo "$readme") <(echo "$script") >&2 || true
  exit 1
fi
