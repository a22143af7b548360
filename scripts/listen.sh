#!/usr/bin/env bash
# Listens to a level as a player would: the bot plays it with no window through SDL's disk audio
# driver, and the run's sound is written as a WAV with a spectrogram PNG. Checks that there is sound
# while loading, during play and on the win screen. Also renders each power's impact on its own, with
# a spectrogram of the five side by side.
#   bash scripts/listen.sh [LEVEL_ID] [OUT_FOLDER]      (default: level 1 into build/listen)
set -euo pipefail
cd "$(dirname "$0")/.."
level=${1:-1}
out=${2:-build/listen}
bash scripts/setup.sh sox libsox-fmt-all
[ -x build/quellmark ] && [ -x build/render_sound ] || { echo "listen: build first (cmake --build --preset default)" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/data"
out=$(cd "$out" && pwd)

# The program's --headless would choose silent sound: an off-screen surface keeps the real mixer.
start=$(date +%s.%N)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/level.raw" \
  build/quellmark --autoplay --levels 1 --level "$level" --reset-progress --data-dir "$out/data" --log \
  --size 360x640 2>&1 | while IFS= read -r line; do
    printf '%s %s\n' "$(date +%s.%N)" "$line"
  done > "$out/log.txt"
end=$(date +%s.%N)

# The mixer's format: 44.1 kHz, 16-bit, two channels.
sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/level.raw" "$out/level.wav"
rm "$out/level.raw"
sox "$out/level.wav" -n remix 1,2 spectrogram -x 1600 -y 513 -t "level $level" -o "$out/level.png"

at() { awk -v s="$start" -v p="$1" 'index($0, p) { printf "%.2f", $1 - s; exit }' "$out/log.txt"; }
played=$(at "game play started")
won=$(at "game complete")
length=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
[ -n "$played" ] && [ -n "$won" ] || { echo "listen: the level was not won; see $out/log.txt" >&2; exit 1; }

failed=0
check() {  # name from to
  local rms
  rms=$(sox "$out/level.wav" -n trim "$2" "=$3" stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
  if awk -v r="$rms" 'BEGIN { exit !(r != "-inf" && r + 0 > -50) }'; then
    echo "listen: $1 ($2-$3 s): sound at $rms dB RMS"
  else
    echo "listen: $1 ($2-$3 s): SILENT ($rms dB RMS)" >&2
    failed=1
  fi
}
check loading 0 "$played"
check play "$played" "$won"
check "win screen" "$won" "$length"

build/render_sound "$out" impact_fire impact_water impact_leaf impact_stone impact_thunder
sox -n -r 22050 -c 1 -b 16 "$out/gap.wav" trim 0 0.3
sox "$out/impact_fire.wav" "$out/gap.wav" "$out/impact_water.wav" "$out/gap.wav" "$out/impact_leaf.wav" \
  "$out/gap.wav" "$out/impact_stone.wav" "$out/gap.wav" "$out/impact_thunder.wav" "$out/impacts.wav"
rm "$out/gap.wav"
sox "$out/impacts.wav" -n spectrogram -x 1200 -y 513 -t "impacts: fire, water, leaf, stone, thunder" \
  -o "$out/impacts.png"
echo "listen: $out/level.wav, $out/level.png, $out/impacts.png"
exit $failed
