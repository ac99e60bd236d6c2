#!/usr/bin/env bash
# Makes every screenshot in docs/screenshots/ with the game itself: each is the last frame of the
# script beside it, played in the 1280 x 720 window (under a virtual display when there is none).
# Needs the default build: cmake --preset default && cmake --build --preset default.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${FPS_MISSIONS:-build/default/app/fps-missions}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi

for script in "$out"/*.script; do
    rm -rf "$work/data"
    "${display[@]}" "$program" --window --seed 1 --data-dir "$work/data" \
        --script "$script" --screenshot "${script%.script}.png" >/dev/null
    echo "${script%.script}.png"
done
