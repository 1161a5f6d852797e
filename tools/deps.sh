#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Works as root without sudo, and through sudo otherwise.
set -euo pipefail

# juce-modules-source brings JUCE 7.0.5, its CMake package and the dev libraries it builds against.
packages=(
    build-essential cmake pkg-config binutils
    juce-modules-source
    libgtest-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    xvfb xauth lilv-utils
    imagemagick xdotool x11-utils
    fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
