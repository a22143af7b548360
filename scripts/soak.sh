#!/usr/bin/env bash
# Random input over the whole game under AddressSanitizer: `scripts/soak.sh [SECONDS] [SEED]` (default 300 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
seed="${2:-$RANDOM}"
bash scripts/setup.sh
cmake --preset asan -G Ninja >/dev/null 2>&1 || cmake --preset asan
cmake --build --preset asan -j "$(nproc)" --target quellmark_soak
echo "soak: seed $seed for $seconds s"
build-asan/tests/soak/quellmark_soak --seconds "$seconds" --seed "$seed"
