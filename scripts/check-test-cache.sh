#!/usr/bin/env bash
# Fails when tests write into the user's own cache folder. Runs the named tests
# as ctest would, but under a home of its own and with no XDG_CACHE_HOME of the
# caller's, then looks for anything in that home's .cache.
#   scripts/check-test-cache.sh <build folder> <test name regex>
set -euo pipefail
build=$1
tests=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

python3 - "$build" "$tests" "$home" <<'PY'
import json, os, subprocess, sys

build, tests, home = sys.argv[1:]
listing = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1', '-R', tests],
                         check=True, capture_output=True, text=True).stdout
for test in json.loads(listing)['tests']:
    env = dict(os.environ, HOME=home)
    env.pop('XDG_CACHE_HOME', None)
    cwd = build
    for prop in test.get('properties', []):
        if prop['name'] == 'ENVIRONMENT':
            env.update(entry.split('=', 1) for entry in prop['value'])
        elif prop['name'] == 'WORKING_DIRECTORY':
            cwd = prop['value']
    print('==', test['name'], flush=True)
    subprocess.run(test['command'], env=env, cwd=cwd, check=True)
PY

if [ -e "$home/.cache" ]; then
  echo "Tests wrote into the home's cache folder:" >&2
  find "$home/.cache" -maxdepth 2 >&2
  exit 1
fi
