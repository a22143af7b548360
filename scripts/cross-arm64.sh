#!/usr/bin/env bash
# Builds the game for arm64 (the phones' CPU) and plays the autoplay under qemu-aarch64 beside the
# native build, printing both runs' level lines side by side, and fails when the outcomes or the order
# of the game's events differ. A developer tool: slow, not part of the tests.
#
# The host is left alone: Debian's multiarch route would remove or upgrade host packages, so the arm64
# libraries are fetched through an apt configuration of their own (arm64 only, an empty dpkg status, own
# state and cache folders) and unpacked with dpkg-deb into a sysroot under the build folder.
#
# Usage: scripts/cross-arm64.sh [levels]   (QM_ARM64_BUILD names the build folder, default build-arm64)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${QM_ARM64_BUILD:-$root/build-arm64}
levels=${1:-6}
mkdir -p "$out"
out=$(cd "$out" && pwd)
sysroot=$out/sysroot
aptdir=$out/apt

# What the engine links, in their arm64 builds; header-only and arch-independent ones come along so that
# nothing is taken from the host's /usr/include.
arm64_packages=(
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbullet-dev librecast-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev
  libgles-dev libegl-dev
  libtinygltf-dev libstb-dev
  libgtest-dev libgmock-dev
)
host_tools=(g++-aarch64-linux-gnu qemu-user)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_host_tools() {
  local missing=()
  for p in "${host_tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "cross-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The host's own package sources (same Debian release as its compiler), read by an apt that knows only
# arm64 and sees nothing installed.
write_apt_config() {
  mkdir -p "$aptdir/state/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/preferences.d"
  : >"$aptdir/state/status"
  cat >"$aptdir/apt.conf" <<CONF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Dir::State "$aptdir/state";
Dir::State::status "$aptdir/state/status";
Dir::Cache "$aptdir/cache";
Dir::Etc::Preferences "$aptdir/preferences";
Dir::Etc::PreferencesParts "$aptdir/preferences.d";
Dir::Log "$aptdir/log";
CONF
}

build_sysroot() {
  local stamp=$sysroot/.packages
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${arm64_packages[*]}" ]; then return; fi
  echo "cross-arm64: fetching arm64 packages into $aptdir"
  write_apt_config
  export APT_CONFIG=$aptdir/apt.conf
  apt-get update -qq
  apt-get install -y -qq --download-only "${arm64_packages[@]}" >/dev/null
  unset APT_CONFIG
  rm -rf "$sysroot"
  mkdir -p "$sysroot"
  for deb in "$aptdir"/cache/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Absolute links (libfoo.so -> /lib/...) would point into the host: make them point inside.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  echo "${arm64_packages[*]}" >"$stamp"
}

install_host_tools
bash "$root/scripts/setup.sh"
build_sysroot

echo "cross-arm64: building for arm64 in $out/build"
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BENCH=OFF -DQM_ENTRY_SHARED=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Arm64Toolchain.cmake" -DQM_SYSROOT="$sysroot" >/dev/null
cmake --build "$out/build" -j "${QM_JOBS:-6}" --target quellmark quellmark_main
for built in "$out/build/quellmark" "$out/build/libmain.so"; do
  echo "$built: $(readelf -h "$built" | sed -n 's/^ *Machine: *//p')"
done

echo "cross-arm64: building natively in $root/build"
cmake --preset default -G Ninja -S "$root" >/dev/null
cmake --build "$root/build" -j "${QM_JOBS:-6}" --target quellmark

runs=$out/runs
rm -rf "$runs"
mkdir -p "$runs/native" "$runs/arm64"
# --log adds the game's own event lines (casts, hits, deaths, screens) in the order they happened.
args=(--headless --autoplay --levels "$levels" --log)
"$root/build/quellmark" "${args[@]}" --data-dir "$runs/native" >"$runs/native.txt" 2>&1 || true
qemu-aarch64 -L "$sysroot" "$out/build/quellmark" "${args[@]}" --data-dir "$runs/arm64" \
  >"$runs/arm64.txt" 2>&1 || true

for arch in native arm64; do
  grep -E '^(level|autoplay)' "$runs/$arch.txt" >"$runs/$arch.levels" || true
  # Outcomes and events without the times.
  sed -E 's/ in [0-9.]+ s,/ in _ s,/' "$runs/$arch.txt" >"$runs/$arch.events"
done
echo
printf '%-50s | %s\n' "native ($(uname -m))" "arm64 (qemu-aarch64)"
paste -d '|' "$runs/native.levels" "$runs/arm64.levels" | while IFS='|' read -r a b; do
  printf '%-50s | %s\n' "$a" "$b"
done
status=0
if cmp -s "$runs/native.events" "$runs/arm64.events"; then
  echo "cross-arm64: outcomes and the $(wc -l <"$runs/native.events") event lines agree in order"
else
  echo "cross-arm64: outcomes or events differ: diff $runs/native.events $runs/arm64.events"
  status=1
fi
if cmp -s "$runs/native.levels" "$runs/arm64.levels"; then
  echo "cross-arm64: level times agree"
else
  echo "cross-arm64: level times differ"
fi
exit $status
