#!/usr/bin/env bash
# Renders the music of content/audio/*.mid into the OGG loops the game plays, with fluidsynth and
# the General MIDI soundfont (installed on first use). Each piece is played twice and the second
# pass kept, so that the loop carries its own reverb across the seam.
set -euo pipefail
cd "$(dirname "$0")/.."
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
bash scripts/setup.sh sox fluidsynth fluid-soundfont-gm vorbis-tools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 content/audio/compose.py --twice "$work" | while read -r name length; do
  fluidsynth -q -ni -g 0.6 -r 44100 -F "$work/$name.wav" "$soundfont" "$work/$name.mid" >/dev/null
  sox "$work/$name.wav" -r 44100 "$work/$name.loop.wav" trim "$length" "$length" norm -3
  oggenc -Q -q 1 -o "content/audio/$name.ogg" "$work/$name.loop.wav"
  echo "render_music: content/audio/$name.ogg ($length s, $(stat -c %s "content/audio/$name.ogg") bytes)"
done
