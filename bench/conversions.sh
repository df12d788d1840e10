#!/usr/bin/env bash
# Times the shelf's conversions against vips and bsdtar on the same inputs, in
# the same run: the median of 3 runs of each, with peak memory. Then opens the
# Shelf tab on 30 such photos and reports the longest main-thread stall.
# usage: bench/conversions.sh   (builds the release bench tool first)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset release -DVANTO_BUILD_BENCH=ON >/dev/null
cmake --build --preset release --target vanto-convert vanto-shelf-frames >/dev/null
tool=$PWD/build/release/bench/vanto-convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" photo "$work/photo.jpg" 8000 6000
"$tool" flat "$work/screen.png" 6000 6000
mkdir -p "$work/tree"
for d in $(seq 0 99); do
  mkdir "$work/tree/d$d"
  for f in $(seq 0 99); do
    # Half incompressible, half text: 100 KiB a file, 10,000 files, ~1 GB.
    { head -c 51200 /dev/urandom; { yes "line $d $f of a text file" || true; } | head -c 51200; } > "$work/tree/d$d/f$f"
  done
done

# median seconds and the largest peak RSS (MiB) of 3 runs of a command; the
# output folder is emptied between runs.
measure() {
  local label=$1; shift
  local times=() peak=0
  for _ in 1 2 3; do
    rm -rf "$work/out" "$work"/tree*.zip && mkdir "$work/out"
    local line
    line=$( { /usr/bin/time -f '%e %M' "$@" >/dev/null; } 2>&1 | tail -1)
    times+=("${line% *}")
    local kib=${line#* }
    (( kib > peak )) && peak=$kib
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
  printf '%-28s %8.2f s %8d MiB\n' "$label" "$median" $((peak / 1024))
}

# Our results land beside the source: give each run a fresh copy's folder.
ours() {
  local conversion=$1 source=$2
  measure "vanto $conversion $(basename "$source")" bash -c '
    out="$0/out"; ln -f "$2" "$out/$(basename "$2")" 2>/dev/null || cp "$2" "$out/"
    exec "$1" "$3" "$out/$(basename "$2")"' "$work" "$tool" "$source" "$conversion"
}

echo "input: 8000x6000 JPEG photo, 6000x6000 PNG screenshot, 10,000 files of 100 KiB"
ours half "$work/photo.jpg"
command -v vipsthumbnail >/dev/null && measure "vipsthumbnail half photo.jpg" vipsthumbnail "$work/photo.jpg" -s 4000 -o "$work/out/half.jpg[Q=90]"
ours png "$work/photo.jpg"
command -v vips >/dev/null && measure "vips png photo.jpg (level 4)" vips copy "$work/photo.jpg" "$work/out/p.png[compression=4]"
ours jpeg "$work/screen.png"
command -v vips >/dev/null && measure "vips jpeg screen.png" vips copy "$work/screen.png" "$work/out/s.jpg[Q=90]"
ours half "$work/screen.png"
command -v vipsthumbnail >/dev/null && measure "vipsthumbnail half screen.png" vipsthumbnail "$work/screen.png" -s 3000 -o "$work/out/half.png[compression=4]"
measure "vanto zip tree" bash -c 'exec "$0" zip "$1"' "$tool" "$work/tree"
command -v bsdtar >/dev/null && measure "bsdtar zip tree" bsdtar -a -cf "$work/out/tree.zip" -C "$work" tree
rm -rf "$work/out" && mkdir "$work/out"

for i in $(seq 1 30); do ln "$work/photo.jpg" "$work/out/photo$i.jpg"; done
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$PWD/build/release/bench/vanto-shelf-frames" "$work"/out/photo*.jpg
