#!/usr/bin/env bash
# Runs the release app on a private X server and session bus with empty
# settings, and prints its start time, memory, idle cost and pointer cost next
# to the budgets. Takes about two minutes after the build.
#   VANTO_BENCH_NO_BUILD=1  use the build as it is
#   VANTO_BENCH_BUILD_DIR=D measure the build in D (build/release)
#   VANTO_BENCH_RUNS=N      starts measured for the first frame and RSS (5)
#   VANTO_BENCH_IDLE=S      idle window in seconds (60)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VANTO_BENCH_BUILD_DIR:-build/release}
runs=${VANTO_BENCH_RUNS:-5}
idle_seconds=${VANTO_BENCH_IDLE:-60}
cycles=20
moves=30000
notch=(960 8)       # the closed island's notch, top centre of 1920x1080
open_point=(960 100) # inside the open island only
away=(300 700)
white=ffffff

if [ -z "${VANTO_BENCH_NO_BUILD:-}" ]; then
  cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release >/dev/null
fi
app=$build/src/app/vanto
probe=$build/bench/vanto-island-probe
xtest=$build/tests/peers/vanto-xtest-input

source tests/peers/peers.sh
# The default root is black like the island; a white one (kept while no
# client is connected) tells them apart.
peers_xvfb_args=(-noreset)
peers_start
xsetroot -solid white
export QT_QPA_PLATFORM=xcb
ticks_per_second=$(getconf CLK_TCK)
app_pid=""

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Starts the app with empty settings; sets app_pid and first_frame_ms.
start_app() {
  local home out
  home=$(mktemp -d "$peers_dir/home.XXXX")
  out=$(XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_STATE_HOME=$home/state "$probe" launch "${notch[@]}" -- "$app" 2>>"$peers_dir/app.log")
  app_pid=${out%% *}
  first_frame_ms=${out#* }
  [ "$first_frame_ms" != "-1.0" ] || { echo "no island frame within 20 s" >&2; exit 1; }
}

stop_app() {
  kill "$app_pid"
  while kill -0 "$app_pid" 2>/dev/null; do sleep 0.05; done
}

rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$app_pid/status"; }
cpu_ticks() { sed 's/.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }

# One "tid switches cpu-ticks name" line per thread.
thread_table() {
  local task
  for task in /proc/"$app_pid"/task/*; do
    awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" -v ticks="$(sed 's/.*) //' "$task/stat" | awk '{print $12 + $13}')" \
      '/ctxt_switches/ {n += $2} END {print tid, n, ticks, name}' "$task/status"
  done | sort -k1,1
}

wait_pixels() { "$probe" wait "$1" "$white" "${open_point[@]}" 5000 >/dev/null; }

# Waits until the app's CPU time stops growing.
settle_cpu() {
  local before after
  after=$(cpu_ticks)
  while :; do
    sleep 0.3
    before=$after
    after=$(cpu_ticks)
    [ "$before" != "$after" ] || break
  done
}

echo "Starting the app $runs times..." >&2
frames=() rss=()
for _ in $(seq "$runs"); do
  start_app
  sleep 2
  frames+=("$first_frame_ms")
  rss+=("$(rss_mib)")
  stop_app
done

start_app
sleep 3
settle_cpu
echo "Idle for $idle_seconds s..." >&2
cpu0=$(cpu_ticks)
thread_table >"$peers_dir/threads.before"
sleep "$idle_seconds"
cpu1=$(cpu_ticks)
thread_table >"$peers_dir/threads.after"
idle_cpu=$(awk -v t="$((cpu1 - cpu0))" -v hz="$ticks_per_second" -v s="$idle_seconds" \
  'BEGIN {printf "%.3f", 100 * t / hz / s}')
# Threads that ended in the window (a pool's idle threads expire) are left out.
join -a 2 -e 0 -o 0,1.2,1.3,2.2,2.3,2.4 "$peers_dir/threads.before" "$peers_dir/threads.after" |
  awk '$4 > $2 || $5 > $3 {print $6 "[" $1 "]:" $4 - $2 "sw/" $5 - $3 "ticks"}' >"$peers_dir/threads.woke"
idle_switches=$(join -a 2 -e 0 -o 1.2,2.2 "$peers_dir/threads.before" "$peers_dir/threads.after" |
  awk '{n += $2 - $1} END {print n + 0}')
threads_ended=$(join -v 1 "$peers_dir/threads.before" "$peers_dir/threads.after" | awk '{printf "%s%s", sep, $4; sep = " "}')
idle_rate=$(awk -v n="$idle_switches" -v s="$idle_seconds" 'BEGIN {printf "%.2f", n / s}')
busy_threads=$(paste -sd' ' "$peers_dir/threads.woke")

echo "Opening and closing $cycles times..." >&2
for _ in $(seq "$cycles"); do
  "$xtest" move "${notch[@]}"
  wait_pixels not
  sleep 0.2
  "$xtest" move "${away[@]}"
  wait_pixels is
  sleep 0.2
done
sleep 1
rss_cycles=$(rss_mib)

echo "Sending $moves pointer moves..." >&2
args=()
for i in $(seq "$moves"); do args+=(move $((200 + i % 1400)) $((500 + i % 300))); done
settle_cpu
cpu0=$(cpu_ticks)
send_start=$(date +%s.%N)
"$xtest" "${args[@]}"
send_end=$(date +%s.%N)
settle_cpu
cpu1=$(cpu_ticks)
stop_app
move_us=$(awk -v t="$((cpu1 - cpu0))" -v hz="$ticks_per_second" -v n="$moves" 'BEGIN {printf "%.2f", 1e6 * t / hz / n}')
move_rate=$(awk -v us="$move_us" 'BEGIN {printf "%.0f", (us > 0) ? 1e6 / us : 0}')
send_rate=$(awk -v a="$send_start" -v b="$send_end" -v n="$moves" 'BEGIN {printf "%.0f", n / (b - a)}')

frame_median=$(printf '%s\n' "${frames[@]}" | median)
rss_median=$(printf '%s\n' "${rss[@]}" | median)
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "ok" : "OVER"}'; }

printf '\n%-44s %-22s %-26s %s\n' "Measure" "Measured" "Budget" ""
printf '%-44s %-22s %-26s %s\n' "Exec to first island frame (median of $runs)" "$frame_median ms" "<= 300 ms" \
  "$(verdict "$frame_median" 300)"
printf '%-44s %-22s %-26s %s\n' "RSS after start, closed (median of $runs)" "$rss_median MiB" "<= 60 MiB" \
  "$(verdict "$rss_median" 60)"
printf '%-44s %-22s %-26s %s\n' "Idle CPU, closed, over $idle_seconds s" "$idle_cpu %" "0 %" "$(verdict "$idle_cpu" 0)"
printf '%-44s %-22s %-26s %s\n' "Idle wake-ups (context switches)" "$idle_switches ($idle_rate/s)" \
  "none periodic" "$(verdict "$idle_switches" 0)"
printf '%-44s %-22s %-26s %s\n' "RSS after $cycles open/close cycles" "$rss_cycles MiB" "<= 60 MiB closed" \
  "$(verdict "$rss_cycles" 60)"
printf '%-44s %-22s %-26s %s\n' "App CPU per pointer move (closed)" "$move_us us" "-" ""
printf '%-44s %-22s %-26s %s\n' "Moves per second the app can take" "$move_rate/s" "-" ""
printf '%-44s %-22s %-26s %s\n' "Moves per second sent by XTest" "$send_rate/s" "-" ""
printf '\nFirst frames (ms): %s\nRSS after start (MiB): %s\n' "${frames[*]}" "${rss[*]}"
printf 'Threads that woke while idle: %s\n' "${busy_threads:-none}"
printf 'Threads that ended while idle: %s\n' "${threads_ended:-none}"
