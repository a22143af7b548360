#!/usr/bin/env bash
# Pictures of every level at three moments (the tap to start, the bot's first fights, later on) and of
# every panel, drawn off-screen at phone sizes, and a contact sheet per size under build/screenshots/.
# The panels come from the screenshot tests, which drive the game to each one.
#   bash scripts/screenshots.sh [LEVELS (default 6) [SIZE... (default 540x960 1080x2340)]]
# LEVELS is a count (levels 1 to N) or a list such as 1,4,5. The README's docs/screenshots.png shows one level
# of each place and the bosses:
#   bash scripts/screenshots.sh 1,4,5,6,10,13,15 540x960 && cp build/screenshots/sheet-540x960.png docs/screenshots.png
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-6}
case "$levels" in
  *,*) IFS=, read -ra chosen <<<"$levels" ;;
  *) chosen=($(seq 1 "$levels")) ;;
esac
shift $(( $# > 0 ? 1 : 0 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x2340)
game=build/quellmark
panel_tests=build/tests/screenshots/test_screenshots
[ -x "$game" ] || { echo "screenshots: build the game first ($game is missing)" >&2; exit 1; }
[ -x "$panel_tests" ] || { echo "screenshots: build the tests first ($panel_tests is missing)" >&2; exit 1; }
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

# Pause, settings, the win (the first levels' and the needle's), the revive offer, the failed panel, the reward.
panels=(pause settings level_complete level_complete_needle revive level_failed reward)
panel_filter="PanelScreenshotTest.Pause*:PanelScreenshotTest.Death*:PanelScreenshotTest.Win*"
panel_filter+=":PanelScreenshotTest.LaterWins*:PanelScreenshotTest.Settings*"
columns=$(( ${#chosen[@]} > ${#panels[@]} ? ${#chosen[@]} : ${#panels[@]} ))

for size in "${sizes[@]}"; do
  QM_SCREENSHOT_SIZE=$size QM_SCREENSHOT_OUT="$out/panels-$size" "$panel_tests" --gtest_filter="$panel_filter" \
    >/dev/null 2>&1 || echo "screenshots: some panels ($size) did not finish" >&2 &
  pictures=()
  for moment in start fight later; do
    for level in "${chosen[@]}"; do
      case $moment in
        start) shoot "$size" "$level" start --frames 200 & ;;
        fight) shoot "$size" "$level" fight --autoplay --levels 1 --frames 450 & ;;
        later) shoot "$size" "$level" later --autoplay --levels 1 --frames 700 & ;;
      esac
      pictures+=("$out/$size-level$level-$moment.png")
      # Three games at a time.
      while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n; done
    done
    for _ in $(seq $((${#chosen[@]} + 1)) "$columns"); do pictures+=(-); done
  done
  wait
  for panel in "${panels[@]}"; do pictures+=("$out/panels-$size/$panel.png"); done
  present=()
  # A picture that did not come leaves its tile empty, so that the rows stay in line.
  for p in "${pictures[@]}"; do if [ -f "$p" ]; then present+=("$p"); else present+=(-); fi; done
  python3 scripts/contact_sheet.py "$out/sheet-$size.png" 108 "$columns" "${present[@]}"
  echo "screenshots: $out/sheet-$size.png"
done
