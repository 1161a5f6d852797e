#!/bin/sh
# The bundle's manifest and its binary must agree on one absolute URI that a host can load.
# Usage: check-lv2-bundle.sh <folder holding Corvanta.lv2> <uri>
set -eu
folder="$1"
uri="$2"
bundle="$folder/Corvanta.lv2"

listed=$(LV2_PATH="$folder" lv2ls)
echo "$listed" | grep -qx "$uri" || { echo "lv2ls does not list $uri (it lists: $listed)"; exit 1; }

info=$(LV2_PATH="$folder" lv2info "$uri")
echo "$info" | grep -q "Binary: *file://$bundle/libCorvanta.so" || { echo "lv2info names another binary:"; echo "$info" | grep Binary; exit 1; }
[ -f "$bundle/libCorvanta.so" ] || { echo "the binary is missing"; exit 1; }
echo "$info" | grep -q "Name: *Corvanta" || { echo "lv2info shows another name"; exit 1; }

# The binary must describe itself with the same URI as the manifest.
strings "$bundle/libCorvanta.so" | grep -qx "$uri" || { echo "the binary does not carry $uri"; exit 1; }
echo "LV2 bundle OK: $uri"
