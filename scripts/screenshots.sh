#!/usr/bin/env bash
# Pictures of every level at three moments (the tap to start, the bot's first fights, later on),
# drawn off-screen at phone sizes, and a contact sheet per size under build/screenshots/.
#   bash scripts/screenshots.sh [levels (default 6)]
# The README's docs/screenshots.png is the 540 x 960 sheet: cp build/screenshots/sheet-540x960.png docs/screenshots.png
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-6}
game=build/quellmark
[ -x "$game" ] || { echo "screenshots: build the game first ($game is missing)" >&2; exit 1; }
out=build/screenshots
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen

shoot() {  # size level moment extra-arguments...
  local size=$1 level=$2 moment=$3
  shift 3
  local data
  data=$(mktemp -d)
  "$game" --size "$size" --level "$level" --data-dir "$data" --reset-progress --quality medium \
    --screenshot "$out/$size-level$level-$moment.png" "$@" >/dev/null 2>&1 ||
    echo "screenshots: level $level ($moment, $size) did not finish" >&2
  rm -rf "$data"
}

for size in 540x960 1080x2340; do
  pictures=()
  for moment in start fight later; do
    for level in $(seq 1 "$levels"); do
      case $moment in
        start) shoot "$size" "$level" start --frames 200 & ;;
        fight) shoot "$size" "$level" fight --autoplay --levels 1 --frames 450 & ;;
        later) shoot "$size" "$level" later --autoplay --levels 1 --frames 700 & ;;
      esac
      pictures+=("$out/$size-level$level-$moment.png")
      # Three games at a time.
      while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n; done
    done
  done
  wait
  present=()
  for p in "${pictures[@]}"; do [ -f "$p" ] && present+=("$p"); done
  python3 scripts/contact_sheet.py "$out/sheet-$size.png" 108 "$levels" "${present[@]}"
  echo "screenshots: $out/sheet-$size.png"
done
