#!/usr/bin/env bash
# Installs what is missing, builds every format and installs the VST3 and LV2 for the current user.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

bash "$root/tools/deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANTA_VERSION_CHECK=ON
cmake --build "$build" --target Corvanta_VST3 Corvanta_LV2 Corvanta_Standalone -j "$(nproc)"

artefacts="$build/Corvanta_artefacts/Release"

install_bundle() {
    local from="$1" to_folder="$2"
    mkdir -p "$to_folder"
    rm -rf "$to_folder/$(basename "$from")"
    cp -R "$from" "$to_folder/"
    echo "Installed $(basename "$from") into $to_folder"
}

install_bundle "$artefacts/VST3/Corvanta.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/Corvanta.lv2" "$HOME/.lv2"
echo "Standalone application: $artefacts/Standalone/Corvanta"
