# Sourced by the test command: starts the private peers the tests talk to and
# stops them on exit. Nothing here touches the user's own display or buses.

peers_dir=""
peers_pids=()
peers_xvfb_args=() # extra Xvfb options a caller sets before peers_start

peers_stop() {
  for pid in "${peers_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$peers_dir" ] && rm -rf "$peers_dir"
}

# -noreset: by default the server starts afresh whenever its last client leaves,
# and refuses (resets) a connection made meanwhile; a test that closes its last
# window and connects again would then find no display.
peers_start_xvfb() {
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 +extension RANDR -nolisten tcp -noreset "${peers_xvfb_args[@]}" \
    >"$peers_dir/xvfb.log" 2>&1 &
  peers_pids+=($!)
  local number
  read -r -t 20 number <&"$displayfd"
  exec {displayfd}<&-
  export DISPLAY=":$number"
}

peers_start_session_bus() {
  local out
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  peers_pids+=("$(sed -n 2p <<<"$out")")
}

peers_start() {
  peers_dir=$(mktemp -d)
  trap peers_stop EXIT
  export XDG_RUNTIME_DIR="$peers_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The tests and the services the buses start (EDS, xfconf, dconf, the sound
  # server's client library) keep their settings, data and caches here, not in
  # the user's own.
  export XDG_CACHE_HOME="$peers_dir/cache" XDG_CONFIG_HOME="$peers_dir/config"
  export XDG_DATA_HOME="$peers_dir/data" XDG_STATE_HOME="$peers_dir/state"
  peers_start_xvfb
  peers_start_session_bus
  peers_start_system_bus
}

# A private "system" bus for the system services' mocks (logind, UPower).
peers_start_system_bus() {
  cat >"$peers_dir/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$peers_dir/system.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
  local out
  out=$(dbus-daemon --config-file="$peers_dir/system-bus.conf" --fork --print-address=1 --print-pid=1)
  export DBUS_SYSTEM_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  peers_pids+=("$(sed -n 2p <<<"$out")")
}
