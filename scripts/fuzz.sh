#!/usr/bin/env bash
# Fuzzes the scene, template and settings readers and the model reader with libFuzzer:
# `scripts/fuzz.sh [SECONDS]` (default 60, two thirds for the text readers and the rest for the models).
# Seeds are the shipped files; crashes are written to build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
model_seconds=$((seconds / 3))
reader_seconds=$((seconds - model_seconds))
bash scripts/setup.sh
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

# The fuzzer writes its inputs under TMPDIR; keep them in the build folder.
export TMPDIR="$PWD/build-fuzz/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"

# One byte in front picks the reader: 0 scene, 1 template, 2 ad settings.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds" build-fuzz/corpus build-fuzz/crashes
n=0
for file in content/quellmark/scenes/Loading.json content/quellmark/templates/*.json tests/engine/core/fixtures/*.json \
  tests/engine/core/fixtures/templates/*.json; do
  for reader in 0 1; do
    { printf "\\x0$reader"; cat "$file"; } > "$seeds/$n-$reader"
  done
  n=$((n + 1))
done
printf '\x02{"fillRate": 0.5, "latencySeconds": 1, "adapters": {"A": true}, "currencyCode": "EUR", "seed": 3}' \
  > "$seeds/ads"

build-fuzz/fuzz_readers build-fuzz/corpus "$seeds" -max_total_time="$reader_seconds" -max_len=262144 -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1

# The models: one byte in front picks the whole scene (0) or one node (1).
model_seeds=build-fuzz/model-seeds
rm -rf "$model_seeds" && mkdir -p "$model_seeds" build-fuzz/model-corpus
for file in content/art/*.glb; do
  for pick in 0 1; do
    { printf "\x0$pick"; cat "$file"; } > "$model_seeds/$(basename "$file" .glb)-$pick"
  done
done
build-fuzz/fuzz_models build-fuzz/model-corpus "$model_seeds" -max_total_time="$model_seconds" -max_len=262144 \
  -rss_limit_mb=2048 -timeout=10 -artifact_prefix=build-fuzz/crashes/model- -print_final_stats=1
