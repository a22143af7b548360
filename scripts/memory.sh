#!/usr/bin/env bash
# A developer tool, not a test: what a drawn level costs in memory. Plays a level with the bot on the
# off-screen surface at a phone's size for a fixed number of 1/60 s frames (a screenshot at the end fixes
# the frame step, so every run plays the same game) under each quality level and prints --stats' figures.
# With --heaptrack it also runs the first quality under heaptrack and splits the heap at its peak by the
# function of ours that asked for it, apart from what the libraries it called (the GL driver, Bullet,
# SDL, the fonts) hold.
#   bash scripts/memory.sh [--heaptrack] [quality ... (default: low medium high)]
# LEVEL, SIZE and FRAMES change the workload (defaults 6, 540x960, 1200). On Mesa's software driver,
# LP_NUM_THREADS=0 shows the figures without its rasterizer threads.
set -euo pipefail
cd "$(dirname "$0")/.."
heaptrack=false
if [ "${1:-}" = "--heaptrack" ]; then
  heaptrack=true
  shift
fi
qualities=("$@")
[ ${#qualities[@]} -gt 0 ] || qualities=(low medium high)
for q in "${qualities[@]}"; do
  case "$q" in low | medium | high) ;; *) echo "memory: the quality must be low, medium or high, not '$q'" >&2; exit 2 ;; esac
done
level="${LEVEL:-6}"
size="${SIZE:-540x960}"
frames="${FRAMES:-1200}"

if $heaptrack; then bash scripts/setup.sh heaptrack; fi
cmake --preset default -G Ninja >/dev/null 2>&1 || cmake --preset default
cmake --build --preset default -j "${JOBS:-4}" --target quellmark
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
  local quality=$1
  shift
  SDL_VIDEODRIVER=offscreen "$@" build/quellmark --level "$level" --size "$size" --frames "$frames" --autoplay \
    --quality "$quality" --stats --screenshot "$work/$quality.png" --data-dir "$(mktemp -d -p "$work")" 2>/dev/null |
    grep '^stats:'
}

for q in "${qualities[@]}"; do
  echo "$q:"
  run "$q" | sed 's/^stats: /  /'
done

if $heaptrack; then
  q="${qualities[0]}"
  echo "heaptrack, $q:"
  run "$q" heaptrack -o "$work/heap" >/dev/null
  heaptrack_print -f "$work/heap.zst" --print-flamegraph "$work/stacks.txt" --flamegraph-cost-type peak \
    --print-peaks 0 --print-allocators 0 --print-temporary 0 --print-leaks 0 >/dev/null
  python3 scripts/heap_by_caller.py "$work/stacks.txt" .
fi
