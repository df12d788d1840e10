#!/usr/bin/env bash
# Runs the release app on a private X server and session bus while a fake
# player changes track 40 times a second, each change naming one of two 14 MB
# covers in turn (so the last-picture cache never helps), and prints the app's
# memory, CPU and hot-key answer times next to the budgets.
#   VANTO_BENCH_NO_BUILD=1  use the build as it is
#   VANTO_BENCH_BUILD_DIR=D measure the build in D (build/release)
#   VANTO_BENCH_SECONDS=S   length of the flood (20)
#   VANTO_BENCH_PRESSES=N   hot-key presses measured during the flood (10)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VANTO_BENCH_BUILD_DIR:-build/release}
seconds=${VANTO_BENCH_SECONDS:-20}
presses=${VANTO_BENCH_PRESSES:-10}
rate=40
notch=(960 8)
below_notch=(960 30) # just below the closed island: the first pixels an opening island covers
open_point=(960 100) # inside the open island only
white=ffffff

if [ -z "${VANTO_BENCH_NO_BUILD:-}" ]; then
  cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release >/dev/null
fi
app=$build/src/app/vanto
probe=$build/bench/vanto-island-probe
hotkey_probe=$build/bench/vanto-hotkey-probe
xtest=$build/tests/peers/vanto-xtest-input

source tests/peers/peers.sh
peers_xvfb_args=(-noreset)
peers_start
xsetroot -solid white
export QT_QPA_PLATFORM=xcb
ticks_per_second=$(getconf CLK_TCK)

echo "Writing two 14 MB covers..." >&2
# Noise compresses to nothing: 2200x2200 RGB stays about 14 MB as a PNG.
/usr/bin/python3 - "$peers_dir" <<'PY'
import os, struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
side = 2200
for name in ('cover-a.png', 'cover-b.png'):
    rows = b''.join(b'\0' + os.urandom(side * 3) for _ in range(side))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(rows, 1)) + chunk(b'IEND', b'')
    with open(os.path.join(sys.argv[1], name), 'wb') as f:
        f.write(png)
PY
cover_mib=$(du -m "$peers_dir/cover-a.png" | cut -f1)

home=$(mktemp -d "$peers_dir/home.XXXX")
out=$(XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
  XDG_STATE_HOME=$home/state "$probe" launch "${notch[@]}" -- "$app" 2>>"$peers_dir/app.log")
app_pid=${out%% *}
sleep 2

rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status"; }
cpu_ticks() { sed 's/.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }
now_ms() { date +%s%3N; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
rss_start=$(rss_kib)

# The player reads its commands from a pipe we keep open.
mkfifo "$peers_dir/player.in"
/usr/bin/python3 tests/peers/fake_mpris_player.py benchflood <"$peers_dir/player.in" >"$peers_dir/player.out" &
player_pid=$!
peers_pids+=("$player_pid")
exec {player}>"$peers_dir/player.in"
while ! grep -q ready "$peers_dir/player.out"; do sleep 0.05; done
sleep 1

echo "Flooding for $seconds s at $rate track changes a second..." >&2
count=$((seconds * rate))
printf '{"flood": {"rate": %d, "count": %d, "covers": ["file://%s/cover-a.png", "file://%s/cover-b.png"]}}\n' \
  "$rate" "$count" "$peers_dir" "$peers_dir" >&"$player"
cpu0=$(cpu_ticks)
flood_start=$(now_ms)
( peak=0
  while kill -0 "$app_pid" 2>/dev/null && ! grep -q flooded "$peers_dir/player.out"; do
    rss=$(rss_kib); [ "$rss" -gt "$peak" ] && peak=$rss
    echo "$peak" >"$peers_dir/rss.peak"
    sleep 0.1
  done ) &
sampler=$!

# The answer to a press: from sending the key to the island's first opening
# frame on screen. The island is closed again with the hot key between presses.
answers=()
sleep 1
for _ in $(seq "$presses"); do
  answers+=("$("$hotkey_probe" "${below_notch[@]}" 10000 || true)")
  "$probe" wait not "$white" "${open_point[@]}" 10000 >/dev/null || true
  sleep 0.3
  "$xtest" key Control_L+Alt_L+space
  "$probe" wait is "$white" "${below_notch[@]}" 10000 >/dev/null || true
  sleep 0.3
done

while ! grep -q flooded "$peers_dir/player.out"; do sleep 0.1; done
flood_ms=$(($(now_ms) - flood_start))
cpu1=$(cpu_ticks)
wait "$sampler"
rss_peak=$(cat "$peers_dir/rss.peak")
hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$app_pid/status")
sleep 2
rss_after=$(rss_kib)
kill "$app_pid"
while kill -0 "$app_pid" 2>/dev/null; do sleep 0.05; done

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
cpu=$(awk -v t="$((cpu1 - cpu0))" -v hz="$ticks_per_second" -v ms="$flood_ms" 'BEGIN {printf "%.0f", 100 * t / hz / (ms / 1000)}')
# -1: no answer within 10 s.
unanswered=$(printf '%s\n' "${answers[@]}" | grep -c -- '^-1' || true)
answered=$(printf '%s\n' "${answers[@]}" | grep -v -- '^-1' || true)
answer_median=$([ -n "$answered" ] && median <<<"$answered" || echo none)
answer_max=$([ -n "$answered" ] && sort -g <<<"$answered" | tail -1 || echo none)
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v != "none" && v <= limit) ? "ok" : "OVER"}'; }

printf '\n%-46s %-16s %-12s %s\n' "Measure (flood of $count changes, ${cover_mib} MB covers)" "Measured" "Budget" ""
printf '%-46s %-16s %-12s %s\n' "RSS before the flood" "$(mib "$rss_start") MiB" "-" ""
printf '%-46s %-16s %-12s %s\n' "Peak RSS during the flood (VmHWM)" "$(mib "$hwm") MiB" "< 150 MiB" \
  "$(verdict "$(mib "$hwm")" 150)"
printf '%-46s %-16s %-12s %s\n' "Highest RSS sampled every 0.1 s" "$(mib "$rss_peak") MiB" "< 150 MiB" \
  "$(verdict "$(mib "$rss_peak")" 150)"
printf '%-46s %-16s %-12s %s\n' "RSS 2 s after the flood" "$(mib "$rss_after") MiB" "-" ""
printf '%-46s %-16s %-12s %s\n' "App CPU during the flood (100 % = one core)" "$cpu %" "-" ""
printf '%-46s %-16s %-12s %s\n' "Hot-key answer, median of $presses" "$answer_median ms" "< 100 ms" \
  "$(verdict "$answer_median" 100)"
printf '%-46s %-16s %-12s %s\n' "Hot-key answer, slowest" "$answer_max ms" "< 100 ms" "$(verdict "$answer_max" 100)"
printf '%-46s %-16s %-12s %s\n' "Presses without an answer within 10 s" "$unanswered" "0" "$(verdict "$unanswered" 0)"
printf '\nAnswers (ms, -1 = none within 10 s): %s\n' "${answers[*]}"
