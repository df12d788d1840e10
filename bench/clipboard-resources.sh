#!/usr/bin/env bash
# Runs the clipboard history (the X11 adapter and the service, no views) on a
# private X server while a test peer copies, and prints its CPU per text
# change, CPU and added memory for an 18 MB image, and wake-ups while nothing
# is copied, next to the budgets. CopyQ is measured in the same run when it
# is installed. Takes about three minutes after the build.
#   VANTO_BENCH_NO_BUILD=1  use the build as it is
#   VANTO_BENCH_BUILD_DIR=D measure the build in D (build/release)
#   VANTO_BENCH_CHANGES=N   text changes measured (200)
#   VANTO_BENCH_IDLE=S      idle window in seconds (60)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VANTO_BENCH_BUILD_DIR:-build/release}
changes=${VANTO_BENCH_CHANGES:-200}
idle_seconds=${VANTO_BENCH_IDLE:-60}

if [ -z "${VANTO_BENCH_NO_BUILD:-}" ]; then
  cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release --target vanto-clipboard-host vanto-clipboard-owner >/dev/null
fi
host=$build/bench/vanto-clipboard-host
owner=$build/tests/peers/vanto-clipboard-owner

source tests/peers/peers.sh
peers_start
export QT_QPA_PLATFORM=xcb

# The process and its children (CopyQ reads the clipboard in a child).
family() {
  echo "$1"
  local child
  for child in $(pgrep -P "$1" || true); do family "$child"; done
}
# Nanoseconds of CPU of the live family, plus what its exited children spent.
cpu_ns() {
  local pid reaped
  reaped=$(sed 's/.*) //' /proc/"$1"/stat | awk -v hz="$(getconf CLK_TCK)" '{printf "%d", ($14 + $15) * 1e9 / hz}')
  for pid in $(family "$1"); do cat /proc/"$pid"/task/*/schedstat 2>/dev/null; done |
    awk -v r="$reaped" '{s += $1} END {printf "%d", s + r}'
}
switches() {
  local pid
  for pid in $(family "$1"); do cat /proc/"$pid"/task/*/status 2>/dev/null; done |
    awk '/ctxt_switches/ {n += $2} END {print n}'
}
rss_kib() {
  local pid
  for pid in $(family "$1"); do cat /proc/"$pid"/status; done | awk '/^VmRSS/ {s += $2} END {print s}'
}
# Waits until the process family's CPU time stops growing.
settle() {
  local before after
  after=$(cpu_ns "$1")
  while :; do
    sleep 0.5
    before=$after
    after=$(cpu_ns "$1")
    [ $((after - before)) -gt 2000000 ] || break
  done
}

# The owner peer, fed through a fifo; every command answers one line.
mkfifo "$peers_dir/owner.in"
"$owner" <"$peers_dir/owner.in" >"$peers_dir/owner.out" &
peers_pids+=($!)
exec {owner_fd}>"$peers_dir/owner.in"
sent=0
say() {
  echo "$*" >&"$owner_fd"
  sent=$((sent + 1))
  until [ "$(wc -l <"$peers_dir/owner.out")" -ge "$sent" ]; do sleep 0.01; done
}

image=$peers_dir/noise.png
python3 - "$image" <<'PY'
import os, struct, sys, zlib
w = h = 2450  # incompressible RGB noise: about 18 MB of PNG
raw = b''.join(b'\0' + os.urandom(w * 3) for _ in range(h))
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(raw, 1)) + chunk(b'IEND', b''))
open(sys.argv[1], 'wb').write(png)
PY
image_mib=$(awk -v b="$(stat -c %s "$image")" 'BEGIN {printf "%.1f", b / 1048576}')

# Prints "ms-per-text image-cpu-s image-rss-mib wakeups-per-min" for one pid.
measure() {
  local pid=$1 before after rss_before i
  say "text warm-up"
  sleep 1
  settle "$pid"
  before=$(cpu_ns "$pid")
  for i in $(seq "$changes"); do
    say "text change $i $RANDOM"
    sleep 0.05
  done
  settle "$pid"
  after=$(cpu_ns "$pid")
  local text_ms
  text_ms=$(awk -v d=$((after - before)) -v n="$changes" 'BEGIN {printf "%.2f", d / n / 1e6}')

  rss_before=$(rss_kib "$pid")
  before=$(cpu_ns "$pid")
  say "png $image"
  sleep 2
  settle "$pid"
  after=$(cpu_ns "$pid")
  local image_s image_mib_added
  image_s=$(awk -v d=$((after - before)) 'BEGIN {printf "%.3f", d / 1e9}')
  image_mib_added=$(awk -v a="$(rss_kib "$pid")" -v b="$rss_before" 'BEGIN {printf "%.1f", (a - b) / 1024}')

  before=$(switches "$pid")
  sleep "$idle_seconds"
  after=$(switches "$pid")
  local wakeups
  wakeups=$(awk -v d=$((after - before)) -v s="$idle_seconds" 'BEGIN {printf "%.1f", d * 60 / s}')
  echo "$text_ms $image_s $image_mib_added $wakeups"
}

"$host" >"$peers_dir/host.out" 2>"$peers_dir/host.err" &
host_pid=$!
peers_pids+=("$host_pid")
until grep -q ready "$peers_dir/host.out"; do sleep 0.05; done
read -r ours_text ours_image ours_mib ours_wake <<<"$(measure "$host_pid")"
captured=$(grep -c '^items' "$peers_dir/host.out" || true)
grep -q "bytes [0-9]\{8,\}" "$peers_dir/host.out" || { echo "the image was not captured" >&2; exit 1; }
kill "$host_pid"

copyq_line="CopyQ: not installed (apt-get install copyq)"
if command -v copyq >/dev/null; then
  export XDG_CONFIG_HOME=$peers_dir/copyq-config XDG_DATA_HOME=$peers_dir/copyq-data
  copyq >"$peers_dir/copyq.log" 2>&1 &
  copyq_pid=$!
  peers_pids+=("$copyq_pid")
  until copyq count >/dev/null 2>&1; do sleep 0.2; done
  sleep 2
  read -r cq_text cq_image cq_mib cq_wake <<<"$(measure "$copyq_pid")"
  cq_kept=$(copyq count)
  copyq_line=$(printf '%-26s %10s %12s %14s %12s' "CopyQ $(copyq --version 2>/dev/null | awk 'NR==1 {print $NF}')" \
    "$cq_text" "$cq_image" "$cq_mib" "$cq_wake")
  kill "$copyq_pid"
fi

printf '%-26s %10s %12s %14s %12s\n' "" "ms/text" "image CPU s" "image +MiB" "wakeups/min"
printf '%-26s %10s %12s %14s %12s\n' "budget" "<= 5" "<= 0.5" "<= $(awk -v m="$image_mib" 'BEGIN {print 2 * m}')" "0"
printf '%-26s %10s %12s %14s %12s\n' "vanto clipboard history" "$ours_text" "$ours_image" "$ours_mib" "$ours_wake"
echo "$copyq_line"
echo "($changes text changes, one $image_mib MiB PNG, ${idle_seconds} s idle; history updates seen: $captured${cq_kept:+; CopyQ items: $cq_kept})"
