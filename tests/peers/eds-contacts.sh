#!/usr/bin/env bash
# Runs a command against Evolution Data Server on its own private session bus,
# with a fresh data tree, so the address book holds only what the test adds.
# EDS is started by D-Bus activation and ends with the bus.
# usage: eds-contacts.sh COMMAND [ARGS...]
set -uo pipefail

eds_dir=$(mktemp -d)
mkdir -p "$eds_dir"/{data,config,cache,home} && mkdir -m 700 "$eds_dir/runtime"
export XDG_DATA_HOME=$eds_dir/data XDG_CONFIG_HOME=$eds_dir/config XDG_CACHE_HOME=$eds_dir/cache
export XDG_RUNTIME_DIR=$eds_dir/runtime HOME=$eds_dir/home GSETTINGS_BACKEND=memory
out=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
  --address="unix:path=$eds_dir/bus") || { rm -rf "$eds_dir"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
eds_bus_pid=$(sed -n 2p <<<"$out")

"$@"
status=$?

kill "$eds_bus_pid" 2>/dev/null
rm -rf "$eds_dir"
exit "$status"
