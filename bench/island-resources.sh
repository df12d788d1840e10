#!/usr/bin/env bash
# Runs the release app on a private X server and session bus with empty
# settings, next to three yardsticks built by the bench and measured in the
# same run: the tray yardstick, a minimal Qt Quick window with a tray icon and
# its widget menu under QApplication as the app's tray needs (start, memory);
# the minimal window alone (for reference, and idle); and a bare rounded
# rectangle growing to the open island's size (CPU per open and close). At
# scale 1 it also measures what a clipboard change and a screenshot put on the
# shelf cost with the island closed after each tab was the last shown, against
# a second instance never opened, and the memory after every tab was shown
# with 30 images on the shelf. Prints each figure, its ratio to the yardstick
# and the budget, at scale 1 on a 1920x1080 screen and at scale 2
# (QT_SCALE_FACTOR=2) on a 2560x1440 one. Memory after start is read once the
# subject has settled (see settled), not at its first frame.
#   VANTO_BENCH_NO_BUILD=1  use the build as it is
#   VANTO_BENCH_BUILD_DIR=D measure the build in D (build/release)
#   VANTO_BENCH_RUNS=N      starts measured for the first frame and RSS (5)
#   VANTO_BENCH_CYCLES=N    open/close cycles per subject (20)
#   VANTO_BENCH_IDLE=S      idle window in seconds (60)
#   VANTO_BENCH_CHANGES=N   clipboard changes and shelf adds per measure (20)
#   VANTO_BENCH_SETTLE=S    least wait after the first frame before memory is read (3)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VANTO_BENCH_BUILD_DIR:-build/release}
runs=${VANTO_BENCH_RUNS:-5}
cycles=${VANTO_BENCH_CYCLES:-20}
idle_seconds=${VANTO_BENCH_IDLE:-60}
changes=${VANTO_BENCH_CHANGES:-20}
start_settle=${VANTO_BENCH_SETTLE:-3}
moves=30000
white=ffffff
# The island with empty settings on a screen without a notch, in points:
# closed 185 x 24, open 621 x 154 with bottom corners of 28.
yardstick_sizes=(185 24 621 154 28)

if [ -z "${VANTO_BENCH_NO_BUILD:-}" ]; then
  cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release >/dev/null
fi
app=$build/src/app/vanto
probe=$build/bench/vanto-island-probe
xtest=$build/tests/peers/vanto-xtest-input
yardstick=$build/bench/vanto-bench-window
tray=$build/bench/vanto-bench-tray
owner=$build/tests/peers/vanto-clipboard-owner

source tests/peers/peers.sh
# The default root is black like the island; a white one (kept while no
# client is connected) tells them apart.
peers_xvfb_args=(-noreset)
peers_start
export QT_QPA_PLATFORM=xcb
# Each frame's time, for the frames over 16 ms.
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true"
pid=""
scale=1

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
# Screen points at the top centre, in pixels: the notch and a point that only
# the open island covers.
centre=960
notch() { echo "$centre" $((8 * scale)); }
open_point() { echo "$centre" $((100 * scale)); }

# Starts a subject (app, minimal, tray or rect) with empty settings in its own
# folders (home, its Pictures folder in it), its standard error in
# $peers_dir/NAME.log; sets pid, home, first_frame_ms and rss_at_frame (the
# RSS as the first frame is seen).
start() {
  local name=$1 out command=("$app")
  [ "$name" = app ] || command=("$yardstick" "$name" "${yardstick_sizes[@]}")
  [ "$name" != tray ] || command=("$tray" "$name" "${yardstick_sizes[@]}")
  home=$(mktemp -d "$peers_dir/home.XXXX")
  mkdir -p "$home/config" "$home/Pictures/Screenshots"
  echo "XDG_PICTURES_DIR=\"$home/Pictures\"" >"$home/config/user-dirs.dirs"
  [ -z "${shelf_defaults:-}" ] || { mkdir -p "$home/config/dev.vanto.Vanto"; cp "$shelf_defaults" "$home/config/dev.vanto.Vanto/defaults.json"; }
  # shellcheck disable=SC2046
  out=$(XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_STATE_HOME=$home/state "$probe" launch $(notch) -- "${command[@]}" 2>"$peers_dir/$name.log")
  pid=${out%% *}
  first_frame_ms=${out#* }
  [ "$first_frame_ms" != "-1.0" ] || { echo "$name: no frame within 20 s" >&2; exit 1; }
  rss_at_frame=$(rss_mib)
}

stop() {
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
# CPU time of every thread of PID (the subject), in nanoseconds.
cpu_ns() { cat /proc/"${1:-$pid}"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }

# Waits until the subject's CPU time stops growing (less than 0.2 ms in 100 ms).
settle_cpu() {
  local before after
  after=$(cpu_ns)
  while :; do
    sleep 0.1
    before=$after
    after=$(cpu_ns)
    [ $((after - before)) -ge 200000 ] || break
  done
}

# Waits until a just started subject has settled, so that what it loads after
# its first frame is in its memory: at least $start_settle seconds after that
# frame, then until a whole second passes with under 2 ms of CPU (the app
# looks at the clipboard once a second), for at most 30 s more.
settled() {
  local before after waited=0
  sleep "$start_settle"
  after=$(cpu_ns)
  while [ "$waited" -lt 30 ]; do
    sleep 1
    before=$after
    after=$(cpu_ns)
    [ $((after - before)) -ge 2000000 ] || return 0
    waited=$((waited + 1))
  done
  echo "pid $pid still busy 30 s after its settle; memory read anyway" >&2
}

# shellcheck disable=SC2046
wait_pixels() { "$probe" wait "$1" "$white" $(open_point) 5000 >/dev/null; }

# Opens and closes the running subject; appends the milliseconds of CPU per
# open and per close to $peers_dir/NAME.open and NAME.close, and keeps the
# RSS after the first cycle in rss_first.
cycle() {
  local name=$1 t0 t1 t2 i
  : >"$peers_dir/$name.open"
  : >"$peers_dir/$name.close"
  for i in $(seq "$cycles"); do
    settle_cpu
    t0=$(cpu_ns)
    # shellcheck disable=SC2046
    "$xtest" move $(notch)
    wait_pixels not
    settle_cpu
    t1=$(cpu_ns)
    "$xtest" move 300 700
    wait_pixels is
    settle_cpu
    t2=$(cpu_ns)
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.2f\n", (b - a) / 1e6}' >>"$peers_dir/$name.open"
    awk -v a="$t1" -v b="$t2" 'BEGIN {printf "%.2f\n", (b - a) / 1e6}' >>"$peers_dir/$name.close"
    [ "$i" != 1 ] || rss_first=$(rss_mib)
  done
}

# Frame times in a subject's log after its first LINES lines, as "longest
# count-over-16-ms frames".
frame_times() {
  tail -n "+$(($2 + 1))" "$peers_dir/$1.log" |
    sed -n "s/.*Frame rendered with '[a-z]*' renderloop in \([0-9]*\)ms.*/\1/p" |
    awk '{n++; if ($1 > max) max = $1; if ($1 > 16) over++} END {printf "%d %d %d", max, over, n}'
}

row() { printf '%-44s %-12s %-12s %-8s %-18s %s\n' "$@"; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "ok" : "OVER"}'; }

# Start, memory and open/close at the current scale; prints the table's rows.
measure_scale() {
  local frames_app=() frames_min=() frames_tray=() rss_app=() rss_min=() rss_tray=() rss_start rss_cycled rss_first
  local frame_rss_app=() frame_rss_tray=()
  local rect_lines app_lines
  echo "Scale $scale: starting the app, the tray yardstick and the minimal window $runs times each..." >&2
  for _ in $(seq "$runs"); do
    start minimal
    settled
    frames_min+=("$first_frame_ms") rss_min+=("$(rss_mib)")
    stop
    start tray
    frame_rss_tray+=("$rss_at_frame")
    settled
    frames_tray+=("$first_frame_ms") rss_tray+=("$(rss_mib)")
    stop
    start app
    frame_rss_app+=("$rss_at_frame")
    settled
    frames_app+=("$first_frame_ms") rss_app+=("$(rss_mib)")
    stop
  done
  echo "Scale $scale: opening and closing the rectangle and the app $cycles times each..." >&2
  start rect
  sleep 1
  rect_lines=$(wc -l <"$peers_dir/rect.log")
  cycle rect
  stop
  start app
  settled
  rss_start=$(rss_mib)
  app_lines=$(wc -l <"$peers_dir/app.log")
  cycle app
  sleep 1
  rss_cycled=$(rss_mib)
  stop

  local ff_min ff_app ff_tray rss_m rss_a rss_t frame_rss_a frame_rss_t open_r close_r open_a close_a growth first_growth frame_max frame_over frame_count rect_max
  ff_min=$(printf '%s\n' "${frames_min[@]}" | median)
  ff_app=$(printf '%s\n' "${frames_app[@]}" | median)
  rss_m=$(printf '%s\n' "${rss_min[@]}" | median)
  ff_tray=$(printf '%s\n' "${frames_tray[@]}" | median)
  rss_t=$(printf '%s\n' "${rss_tray[@]}" | median)
  rss_a=$(printf '%s\n' "${rss_app[@]}" | median)
  frame_rss_a=$(printf '%s\n' "${frame_rss_app[@]}" | median)
  frame_rss_t=$(printf '%s\n' "${frame_rss_tray[@]}" | median)
  open_r=$(median <"$peers_dir/rect.open") close_r=$(median <"$peers_dir/rect.close")
  open_a=$(median <"$peers_dir/app.open") close_a=$(median <"$peers_dir/app.close")
  growth=$(awk -v a="$rss_start" -v b="$rss_cycled" 'BEGIN {printf "%.1f", b - a}')
  first_growth=$(awk -v a="$rss_start" -v b="$rss_first" 'BEGIN {printf "%.1f", b - a}')
  read -r frame_max frame_over frame_count <<<"$(frame_times app "$app_lines")"
  read -r rect_max _ _ <<<"$(frame_times rect "$rect_lines")"

  local rss_ok
  rss_ok=$(verdict "$(ratio "$rss_a" "$rss_t")" 1.2)
  [ "$(verdict "$rss_a" 60)" = ok ] || rss_ok=OVER
  row "Scale $scale" "app" "yardstick" "ratio" "budget" ""
  row "Exec to first island pixel, ms (median; tray)" "$ff_app" "$ff_tray" "$(ratio "$ff_app" "$ff_tray")" \
    "<= 1.3x, 300 ms" "$(verdict "$(ratio "$ff_app" "$ff_tray")" 1.3)"
  row "RSS closed after start, MiB (median; tray)" "$rss_a" "$rss_t" "$(ratio "$rss_a" "$rss_t")" \
    "<= 1.2x, 60 MiB" "$rss_ok"
  row "  RSS at the first frame, MiB (median; tray)" "$frame_rss_a" "$frame_rss_t" "$(ratio "$frame_rss_a" "$frame_rss_t")" "-" ""
  row "  the same against the minimal window" "$ff_app ms" "$ff_min ms" "$(ratio "$ff_app" "$ff_min")" "-" ""
  row "" "$rss_a MiB" "$rss_m MiB" "$(ratio "$rss_a" "$rss_m")" "-" ""
  row "RSS growth of the first open/close, MiB" "$first_growth" "-" "-" "<= 8 MiB" "$(verdict "$first_growth" 8)"
  row "RSS growth over $cycles open/close, MiB" "$growth" "-" "-" "-" ""
  row "CPU per open, ms (median; yardstick: rect)" "$open_a" "$open_r" "$(ratio "$open_a" "$open_r")" "<= 3x" \
    "$(verdict "$(ratio "$open_a" "$open_r")" 3)"
  row "CPU per close, ms (median)" "$close_a" "$close_r" "$(ratio "$close_a" "$close_r")" "<= 3x" \
    "$(verdict "$(ratio "$close_a" "$close_r")" 3)"
  row "Longest frame, ms ($frame_over of $frame_count over 16)" "$frame_max" "$rect_max" "-" "<= 16 ms (scale 2)" \
    "$([ "$scale" = 2 ] && verdict "$frame_max" 16)"
  printf '  first frames app: %s; tray: %s; minimal: %s\n' "${frames_app[*]}" "${frames_tray[*]}" "${frames_min[*]}"
  printf '  RSS settled app: %s; tray: %s; minimal: %s\n' "${rss_app[*]}" "${rss_tray[*]}" "${rss_min[*]}"
  printf '  RSS at the first frame app: %s; tray: %s\n' "${frame_rss_app[*]}" "${frame_rss_tray[*]}"
  printf '  CPU per open app: %s\n' "$(paste -sd' ' "$peers_dir/app.open")"
  printf '  CPU per open rect: %s\n' "$(paste -sd' ' "$peers_dir/rect.open")"
}

# One "tid switches cpu-ns name" line per thread.
thread_table() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" -v ns="$(cut -d' ' -f1 "$task/schedstat")" \
      '/ctxt_switches/ {n += $2} END {print tid, n, ns, name}' "$task/status"
  done | sort -k1,1
}

# Context switches and CPU milliseconds over the idle window of the threads
# alive at its end (a new one counts from 0), then the threads that woke. A
# pool thread that expires in the window wakes once to end: no periodic work,
# so not counted.
idle_cost() {
  join -a 2 -e 0 -o 0,1.2,1.3,2.2,2.3,2.4 "$1" "$2" |
    awk '$4 > $2 {n += $4 - $2; woke = woke sep $6 "[" $1 "]:" $4 - $2; sep = " "} {ns += $5 - $3}
      END {printf "%d %.1f %s", n, ns / 1e6, woke}'
}

# Idle cost of the app next to the minimal window, both closed, at scale 1.
measure_idle() {
  local app_pid min_pid cpu0 cpu1 app_switches app_ms app_woke min_switches min_ms threads_ended
  start minimal
  min_pid=$pid
  start app
  app_pid=$pid
  sleep 3
  settle_cpu
  echo "Idle for $idle_seconds s..." >&2
  thread_table "$app_pid" >"$peers_dir/app.before"
  thread_table "$min_pid" >"$peers_dir/min.before"
  sleep "$idle_seconds"
  thread_table "$app_pid" >"$peers_dir/app.after"
  thread_table "$min_pid" >"$peers_dir/min.after"
  read -r app_switches app_ms app_woke <<<"$(idle_cost "$peers_dir/app.before" "$peers_dir/app.after")"
  read -r min_switches min_ms _ <<<"$(idle_cost "$peers_dir/min.before" "$peers_dir/min.after")"
  threads_ended=$(join -v 1 "$peers_dir/app.before" "$peers_dir/app.after" | awk '{printf "%s%s", sep, $4; sep = " "}')

  echo "Sending $moves pointer moves..." >&2
  local args=() send_start send_end move_us send_rate
  for i in $(seq "$moves"); do args+=(move $((200 + i % 1400)) $((500 + i % 300))); done
  settle_cpu
  cpu0=$(cpu_ns)
  send_start=$(date +%s.%N)
  "$xtest" "${args[@]}"
  send_end=$(date +%s.%N)
  settle_cpu
  cpu1=$(cpu_ns)
  stop
  pid=$min_pid
  stop
  move_us=$(awk -v ns="$((cpu1 - cpu0))" -v n="$moves" 'BEGIN {printf "%.2f", ns / 1e3 / n}')
  send_rate=$(awk -v a="$send_start" -v b="$send_end" -v n="$moves" 'BEGIN {printf "%.0f", n / (b - a)}')

  row "Idle, closed, over $idle_seconds s" "app" "minimal" "" "budget" ""
  row "Idle CPU, ms" "$app_ms" "$min_ms" "" "0" "$(verdict "$app_ms" 0)"
  row "Idle wake-ups (context switches)" "$app_switches" "$min_switches" "" "none periodic" \
    "$(verdict "$app_switches" 0)"
  row "App CPU per pointer move (closed), us" "$move_us" "-" "" "-" ""
  row "Moves per second sent by XTest" "$send_rate" "-" "" "-" ""
  printf '  threads that woke while idle: %s\n' "${app_woke:-none}"
  printf '  threads that ended while idle (not counted): %s\n' "${threads_ended:-none}"
}

# The tab buttons' centres in the open header at scale 1, in the header's
# order (Home, Messages, Shelf, Clipboard, Notes, Timer): the open island is
# 621 points wide and its header starts 26 points in.
tab_point() { echo $((960 - 310 + 26 + 12 + 26 * $1)) 12; }

# Events with the island closed are measured in two instances of the app at
# once, each on its own X server: the subject, whose tabs are shown one after
# the other, and a control that is never opened. Both get every clipboard
# change and every screenshot in the same windows, so the ratio of their CPU
# holds while other programs load the machine more or less over the run.

# Milliseconds of CPU per event of the subject and of the control: the median
# over $changes events, each measured on its own from just before it until
# both are quiet again at least 1.1 s later (the app looks at the clipboard
# once a second and writes the shelf list 0.25 s after a change). PREPARE
# runs before each window; a window in which a thread ended (its time goes
# with it) or after which CHECK fails is measured again. Sets event_ms,
# event_spread (first and third quartile), control_ms and control_spread.
event_cost() {
  local prepare=$1 event=$2 check=$3 before after control_before control_after
  : >"$peers_dir/event.ms"
  : >"$peers_dir/control.ms"
  while [ "$(wc -l <"$peers_dir/event.ms")" -lt "$changes" ]; do
    "$prepare"
    settle_cpu
    pid=$control_pid settle_cpu
    before=$(cpu_ns) control_before=$(cpu_ns "$control_pid")
    "$event"
    sleep 1.1
    settle_cpu
    pid=$control_pid settle_cpu
    after=$(cpu_ns) control_after=$(cpu_ns "$control_pid")
    if [ "$after" -ge "$before" ] && [ "$control_after" -ge "$control_before" ] && "$check"; then
      awk -v d=$((after - before)) 'BEGIN {printf "%.3f\n", d / 1e6}' >>"$peers_dir/event.ms"
      awk -v d=$((control_after - control_before)) 'BEGIN {printf "%.3f\n", d / 1e6}' >>"$peers_dir/control.ms"
    fi
  done
  event_ms=$(median <"$peers_dir/event.ms") event_spread=$(quartiles "$peers_dir/event.ms")
  control_ms=$(median <"$peers_dir/control.ms") control_spread=$(quartiles "$peers_dir/control.ms")
}

quartiles() { sort -g "$1" | awk '{v[NR] = $1} END {printf "%s-%s", v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)]}'; }

# Copies a new text on both X servers.
copy_text() {
  said=$((said + 1))
  echo "text change $said $RANDOM" >&"$owner_fd"
  echo "text change $said $RANDOM" >&"$control_owner_fd"
  until [ "$(wc -l <"$peers_dir/owner.out")" -ge "$said" ] &&
    [ "$(wc -l <"$peers_dir/control-owner.out")" -ge "$said" ]; do sleep 0.01; done
}

# A point beside the closed island that only the shelf alert covers: the
# alert widens the island by 86 points on either side.
alert_point() { echo $((centre + 150)) 2; }
# Waits until the alert is (is: gone, not: shown) on both X servers.
# shellcheck disable=SC2046
wait_alert() {
  "$probe" wait "$1" "$white" $(alert_point) "$2" >/dev/null &&
    DISPLAY=$control_display "$probe" wait "$1" "$white" $(alert_point) "$2" >/dev/null
}
alert_shown() { wait_alert not 100; }

# A new screenshot, as tools save one: written elsewhere beforehand, then
# moved whole into the watched Screenshots folder of both instances at once
# by one waiting process (an instance that took its screenshot while
# programs started for the other's paid for it: 0.3 ms more per add).
stage_screenshot() {
  local folder
  for folder in "$home" "$control_home"; do cp "$shot" "$folder/staging.png"; done
}
add_screenshot() {
  shots_added=$((shots_added + 1))
  printf '%s\t%s\t%s\t%s\n' "$home/staging.png" "$home/Pictures/Screenshots/Screenshot $shots_added.png" \
    "$control_home/staging.png" "$control_home/Pictures/Screenshots/Screenshot $shots_added.png" >&"$mover_fd"
}

# Every screenshot raises the shelf alert beside the notch; while it is shown,
# a new one only restarts its dismissal. So the alert is brought up before a
# window, outside it, and a window counts only if the alert was up all along:
# the add is measured without its alert.
raise_shelf_alert() {
  stage_screenshot
  alert_shown && return 0
  add_screenshot
  wait_alert not 5000 || { echo "no shelf alert within 5 s" >&2; exit 1; }
  sleep 1
  stage_screenshot
}

# CPU per clipboard change and per shelf add (without its alert) of the
# subject and the control; sets copy_row and add_row (subject, control,
# ratio, quartiles of both). The alert is gone at the end. Runs in this
# shell: the counts of copies and screenshots carry on.
event_costs() {
  event_cost true copy_text true
  copy_row=("$event_ms" "$control_ms" "$(ratio "$event_ms" "$control_ms")" "$event_spread" "$control_spread")
  event_cost raise_shelf_alert add_screenshot alert_shown
  add_row=("$event_ms" "$control_ms" "$(ratio "$event_ms" "$control_ms")" "$event_spread" "$control_spread")
  wait_alert is 10000 || { echo "the shelf alert stays" >&2; exit 1; }
}

# One row of an event table from LABEL and a copy_row or add_row; BUDGET
# empty for the row that only shows how the two instances compare.
event_row() {
  local label=$1 budget=$2 ms=$3 control=$4 ratio=$5
  if [ -n "$budget" ]; then
    row "$label" "$ms" "$control" "$ratio" "<= ${budget}x" "$(verdict "$ratio" "$budget")"
  else
    row "$label" "$ms" "$control" "$ratio" "-" ""
  fi
  printf '    quartiles %s and %s\n' "$6" "$7"
}

# Starts the never-opened control on an X server and in a runtime folder of
# its own (the instance lock lives there), with its own clipboard owner.
start_control() {
  local display=$DISPLAY runtime=$XDG_RUNTIME_DIR
  peers_start_xvfb
  control_display=$DISPLAY control_xvfb=${peers_pids[-1]}
  xsetroot -solid white
  export XDG_RUNTIME_DIR=$peers_dir/control-runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkfifo "$peers_dir/control-owner.in"
  "$owner" <"$peers_dir/control-owner.in" >"$peers_dir/control-owner.out" &
  control_owner=$!
  exec {control_owner_fd}>"$peers_dir/control-owner.in"
  start app
  control_pid=$pid control_home=$home
  export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
}

stop_control() {
  pid=$control_pid
  stop
  exec {control_owner_fd}>&-
  kill "$control_xvfb"
  wait "$control_owner" "$control_xvfb" 2>/dev/null || true
}

# At scale 1: clipboard changes and screenshots put on the shelf with the
# island closed, never opened and after each tab was the last shown, next to
# the control, and the memory after every tab was shown with 30 screenshots
# on the shelf.
measure_events() {
  local shots=$peers_dir/shots tab rss_tabs names=(Home Messages Shelf Clipboard Notes Timer)
  local copy_rows=() add_rows=() copy_row=() add_row=()
  mkdir -p "$shots"
  python3 - "$shots" "$peers_dir/shelf.json" <<'PY'
import json, os, struct, sys, zlib
w, h = 1920, 1080
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
paths = []
for n in range(30):
    row = b'\0' + bytes((x * 7 + n * 13) % 256 for x in range(w * 3))
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(row * h, 6)) + chunk(b'IEND', b''))
    path = os.path.join(sys.argv[1], 'Screenshot %02d.png' % n)
    open(path, 'wb').write(png)
    paths.append(path)
json.dump({'shelfFilePaths': paths}, open(sys.argv[2], 'w'))
PY
  shot="$shots/Screenshot 00.png"
  shots_added=0
  said=0
  mkfifo "$peers_dir/owner.in" "$peers_dir/mover.in"
  "$owner" <"$peers_dir/owner.in" >"$peers_dir/owner.out" &
  peers_pids+=($!)
  exec {owner_fd}>"$peers_dir/owner.in"
  python3 -c '
import os, sys
for line in sys.stdin:
    paths = line.rstrip("\n").split("\t")
    for source, target in zip(paths[::2], paths[1::2]):
        os.rename(source, target)
' <"$peers_dir/mover.in" &
  exec {mover_fd}>"$peers_dir/mover.in"
  shelf_defaults=$peers_dir/shelf.json
  echo "Clipboard changes and shelf adds with the island closed, after each tab, next to a control..." >&2
  start_control
  start app
  shelf_defaults=""
  settled
  pid=$control_pid settled
  copy_text
  event_costs
  copy_rows+=("$(event_row "  neither opened yet" "" "${copy_row[@]}")")
  add_rows+=("$(event_row "  neither opened yet" "" "${add_row[@]}")")
  for tab in 0 1 2 3 4 5; do
    # shellcheck disable=SC2046
    "$xtest" move $(notch)
    wait_pixels not
    sleep 0.5
    # shellcheck disable=SC2046
    "$xtest" move $(tab_point "$tab") click 1
    sleep 1
    "$xtest" move 300 700
    wait_pixels is
    event_costs
    copy_rows+=("$(event_row "  after ${names[$tab]} was last shown" 1.2 "${copy_row[@]}")")
    add_rows+=("$(event_row "  after ${names[$tab]} was last shown" 1.2 "${add_row[@]}")")
  done
  rss_tabs=$(rss_mib)
  stop
  exec {owner_fd}>&- {mover_fd}>&-
  stop_control
  row "Closed, CPU per clipboard change, ms (median)" "app" "never opened" "ratio" "budget" ""
  printf '%s\n' "${copy_rows[@]}"
  row "Closed, CPU per shelf add, alert up, ms (median)" "app" "never opened" "ratio" "budget" ""
  printf '%s\n' "${add_rows[@]}"
  row "RSS after every tab, 30 images shelved, MiB" "$rss_tabs" "-" "-" "<= 80 MiB" "$(verdict "$rss_tabs" 80)"
}

xsetroot -solid white
results=$(measure_scale)
results+=$'\n'$(measure_events)
results+=$'\n'$(measure_idle)
scale=2
centre=1280
peers_xvfb_args=(-noreset -screen 0 2560x1440x24)
peers_start_xvfb
xsetroot -solid white
export QT_SCALE_FACTOR=2
results+=$'\n'$(measure_scale)
printf '\n%s\n' "$results"
