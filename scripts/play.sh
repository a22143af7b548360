#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game; options pass through (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default -G Ninja >/dev/null 2>&1 || cmake --preset default
cmake --build --preset default -j "$(nproc)" --target quellmark
exec ./build/quellmark "$@"
