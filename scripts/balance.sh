#!/usr/bin/env bash
# A developer tool, not a test: plays every level with each bot skill over a number of seeds headless,
# writes balance.csv (level, skill, seed, won, time, hits, revives, outcome) and draws balance.png with
# gnuplot: the win rate and the average time per level for each skill. A run that neither wins nor fails
# within STUCK_AFTER seconds of game time (default 240), or that the bot finds stuck, has the outcome
# "stuck" and is listed at the end: a soft-lock to look at, not a long level.
#   bash scripts/balance.sh [seeds (default 20)] [output folder (default build/balance)]
# JOBS=N runs N games at a time (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
out="${2:-build/balance}"
case "$seeds" in '' | *[!0-9]* | 0) echo "balance: the number of seeds must be a whole number above 0" >&2; exit 2 ;; esac
stuck_after="${STUCK_AFTER:-240}"
case "$stuck_after" in '' | *[!0-9]* | 0) echo "balance: STUCK_AFTER must be a whole number of seconds above 0" >&2; exit 2 ;; esac

bash scripts/setup.sh gnuplot-nox
cmake --preset default -G Ninja >/dev/null 2>&1 || cmake --preset default
cmake --build --preset default -j "${JOBS:-$(nproc)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
levels=$(find content/quellmark/levels -name '*.json' | wc -l)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One level from a fresh start: "level,skill,seed,won,time,hits,revives,outcome". The headless clock steps
# 1/60 s a frame, so the frame cap is the game time a level may take before it counts as stuck.
play() {
  local level=$1 skill=$2 seed=$3 line
  line=$(build/quellmark --headless --autoplay --levels 1 --level "$level" --seed "$seed" --bot-skill "$skill" \
           --frames $((stuck_after * 60)) --data-dir "$work/$level-$skill-$seed" 2>/dev/null | grep -m1 '^level ' || true)
  local won=0 time="" hits="" revives=0 outcome=stuck
  if [[ $line =~ :\ (won|failed)\ in\ ([0-9.]+)\ s,\ ([0-9]+)\ hits\ taken(,\ revived\ once)? ]]; then
    outcome=${BASH_REMATCH[1]}
    [ "$outcome" = won ] && won=1
    time=${BASH_REMATCH[2]}
    hits=${BASH_REMATCH[3]}
    [ -n "${BASH_REMATCH[4]}" ] && revives=1
  fi
  echo "$level,$skill,$seed,$won,$time,$hits,$revives,$outcome"
}
export -f play
export work stuck_after

{
  echo "level,skill,seed,won,time,hits,revives,outcome"
  for level in $(seq 1 "$levels"); do
    for skill in novice average expert; do
      for seed in $(seq 1 "$seeds"); do echo "$level $skill $seed"; done
    done
  done | xargs -P "${JOBS:-$(nproc)}" -n 3 bash -c 'play "$@"' _ | sort -t, -k1,1n -k2,2 -k3,3n
} >"$out/balance.csv"

# Per level and skill: win rate (%), the average time of the levels played to an end, and the stuck runs.
awk -F, 'NR > 1 {
  key = $1 "," $2; n[key]++; w[key] += $4; s[key] += ($8 == "stuck")
  if ($5 != "") { t[key] += $5; m[key]++ }
} END {
  for (k in n) printf "%s,%.0f,%.1f,%d\n", k, 100 * w[k] / n[k], m[k] ? t[k] / m[k] : 0, s[k]
}' "$out/balance.csv" | sort -t, -k1,1n -k2,2 >"$work/summary.csv"
for skill in novice average expert; do grep ",$skill," "$work/summary.csv" >"$work/$skill.csv" || true; done
echo "level,skill,win %,average s,stuck"
cat "$work/summary.csv"

gnuplot <<PLOT
set terminal pngcairo size 1200,900 font ",12"
set output "$out/balance.png"
set datafile separator ","
set multiplot layout 2,1 title "Quellmark balance: $seeds seeds per level and skill"
set xrange [0.5:$levels + 0.5]
set xtics 1
set grid
set key outside right
set ylabel "win rate (%)"
set yrange [0:105]
plot for [s in "novice average expert"] "$work/".s.".csv" using 1:3 with linespoints lw 2 title s
set ylabel "average time (s)"
set xlabel "level"
set yrange [0:*]
plot for [s in "novice average expert"] "$work/".s.".csv" using 1:4 with linespoints lw 2 title s
unset multiplot
PLOT
awk -F, 'NR > 1 && $8 == "stuck" { print "balance: stuck: level " $1 ", " $2 ", seed " $3 }' "$out/balance.csv"
echo "balance: $out/balance.csv and $out/balance.png"
