#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test. `scripts/test.sh asan` uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" -G Ninja >/dev/null 2>&1 || cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
# The content as shipped: levels that load but cannot be played as laid out fail here.
if [ "$preset" = default ]; then build/quellmark --validate; fi
