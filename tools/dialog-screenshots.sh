#!/usr/bin/env bash
# Makes the dialogs' screenshots in docs/screenshots/ with the game itself: each is the last frame
# of a script played in the 1280 x 720 window (under a virtual display when there is none).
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

# Into mission 1; each tap at 1232 672 closes the interstitial that stands there.
mission='wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
tap 1232 672
press SelectBtn
wait 4
'
declare -A scripts=(
    [settings]='wait 3
press SettingButton
wait 1.5
'
    [shop]='wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
tap 1232 672
wait 0.5
'
    [pause]="${mission}pause
wait 1
tap 1232 672
wait 0.5
"
    [revive]="${mission}damage 500
wait 1.5
"
    [result]="${mission}kill all
wait 5
tap 1232 672
wait 1.5
"
)
for name in "${!scripts[@]}"; do
    printf '%s' "${scripts[$name]}" >"$work/$name.script"
    rm -rf "$work/data"
    "${display[@]}" "$program" --window --seed 1 --data-dir "$work/data" \
        --script "$work/$name.script" --screenshot "$out/$name.png" >/dev/null
    echo "$out/$name.png"
done
