#!/usr/bin/env bash
# Runs one test program on a private session bus of its own on which
# Evolution Data Server is started on demand, its data in a fresh folder
# tree, so tests never see or touch anyone's calendars.
#   eds-calendar.sh PROGRAM [ARGS...]
#   eds-calendar.sh --eds-later PROGRAM [ARGS...]
# With --eds-later nothing can be started on the bus at first; the test puts
# the service files into $VANTO_EDS_SERVICE_DIR when it wants EDS to appear
# (their originals are in $VANTO_EDS_SERVICE_SOURCE).
set -euo pipefail

eds_later=false
if [ "${1:-}" = --eds-later ]; then
  eds_later=true
  shift
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir" 2>/dev/null || true' EXIT
mkdir -p "$dir"/{home,data,config,cache,services}
mkdir -m 700 "$dir/runtime"
# Services started by the bus inherit the bus's environment, not the test's.
export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache"
export XDG_RUNTIME_DIR="$dir/runtime" GSETTINGS_BACKEND=memory
export VANTO_EDS_SERVICE_SOURCE=/usr/share/dbus-1/services
services=$VANTO_EDS_SERVICE_SOURCE
if $eds_later; then
  services="$dir/services"
  export VANTO_EDS_SERVICE_DIR="$services"
fi

cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF

# The bus ends with the program; EDS's processes leave with their bus.
dbus-run-session --config-file="$dir/bus.conf" -- "$@"
