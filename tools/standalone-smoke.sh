#!/usr/bin/env bash
# Starts the built Standalone application on the current X display, checks that its window shows
# the plug-in's own editor (a patch of the panel's background picture must appear in it, pixel
# for pixel), then presses the window's close button and expects the application to end by itself
# with exit code 0. Usage: standalone-smoke.sh <Standalone binary> <editor background PNG> <folder>
# The screenshot stays in <folder>/standalone.png for review.
set -euo pipefail

app="$1"
background="$2"
out="$3"
mkdir -p "$out"

# The real ImageMagick tools, whatever else is earlier on PATH.
convert=/usr/bin/convert
compare=/usr/bin/compare

"$app" >"$out/standalone.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

geometry=""
for _ in $(seq 1 200); do
    geometry=$(xwininfo -root -tree | awk '/"Corvanta": \("Corvanta"/ { print $(NF - 1); exit }')
    [[ -n "$geometry" ]] && break
    kill -0 "$pid" 2>/dev/null || { echo "The Standalone application ended before showing a window"; cat "$out/standalone.log"; exit 1; }
    sleep 0.1
done
[[ -n "$geometry" ]] || { echo "No Corvanta window appeared"; exit 1; }

# Let the editor paint.
sleep 2
import -window root "$out/standalone.png"

read -r width height x y < <(echo "$geometry" | sed 's/[x+]/ /g')
echo "Window ${width}x${height} at ${x},${y}"

# The panel lies below the window's title and notice bars: search its left part for the patch
# with the product's name, which no control covers.
"$convert" "$out/standalone.png" -crop "200x340+${x}+${y}" +repage "$out/window-part.png"
"$convert" "$background" -crop 150x40+25+225 +repage "$out/background-patch.png"
result=$("$compare" -dissimilarity-threshold 1 -metric RMSE -subimage-search "$out/window-part.png" "$out/background-patch.png" null: 2>&1 || true)
distance=$(echo "$result" | sed -n 's/^[^(]*(\([0-9.e-]*\)).*/\1/p' | head -n 1)
echo "Editor background found with normalised distance ${distance:-none}: $result"

if [[ -z "$distance" ]] || ! awk -v d="$distance" 'BEGIN { exit !(d < 0.02) }'; then
    echo "The window does not show the editor"
    exit 1
fi

# The close button sits at the right end of the title bar.
xdotool mousemove $((x + width - 18)) $((y + 13)) click 1

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done

if kill -0 "$pid" 2>/dev/null; then
    echo "The Standalone application did not close"
    exit 1
fi

trap - EXIT
status=0
wait "$pid" || status=$?
echo "The Standalone application closed with exit code $status"
[[ $status -eq 0 ]]
