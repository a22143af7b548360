#!/usr/bin/env bash
# Regenerates every model under content/art/ from its Blender script (each writes the .glb beside it).
# Blender is needed only to change the art: the game builds and runs from the committed .glb files.
set -euo pipefail
cd "$(dirname "$0")/../content/art"
if ! command -v blender >/dev/null; then
  echo "make-art: blender is not installed (apt-get install blender python3-numpy)" >&2
  exit 1
fi
for script in *.py; do
  [ "$script" = common.py ] && continue
  echo "make-art: $script"
  blender -b --factory-startup -P "$script" >/dev/null
  glb=${script%.py}.glb
  [ -s "$glb" ] || { echo "make-art: $script wrote no $glb" >&2; exit 1; }
done
