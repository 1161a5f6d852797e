#!/usr/bin/env bash
# Builds and runs the host-level benchmark: the built Corvanta VST3 and LV2 beside Calf Stereo
# Tools and Calf Bass Enhancer (Debian's calf-plugins, installed here when missing; the plug-in
# itself does not need them). Arguments go to the program: --seconds N (signal length, 20) and
# --passes N (5), --only TEXT (time only the plug-ins whose name contains TEXT, for profiling).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

bash "$root/tools/deps.sh"

if ! dpkg-query -W -f='${Status}' calf-plugins 2>/dev/null | grep -q 'install ok installed'; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Installing: calf-plugins"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends calf-plugins
fi

[[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target CorvantaHostBench -j "$(nproc)"

# A temporary home folder: the plug-ins' settings stay out of the user's, and a copy of Corvanta
# installed in ~/.lv2 cannot stand in for the build.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config"

HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    "$build/bench/CorvantaHostBench_artefacts/Release/CorvantaHostBench" "$@"
