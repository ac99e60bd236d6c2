#!/usr/bin/env bash
# Builds the `bench` preset (g++, Release) and runs every benchmark of the project, each beside its
# same-run baseline, each program ending with its goal table:
#   fps-bench         the engine, the store and the headless loop; five repetitions (medians shown)
#   fps-render-bench  the window's frames and the real program's peak memory; under a virtual
#                     display (xvfb-run) when there is none
# Extra arguments go to both programs and win over these, e.g. --benchmark_filter=Store.
# Every run goes to JSON beside the build: build/bench/fps-bench.json and fps-render-bench.json.
# FPS_BENCH_BUILD_DIR chooses another build folder, with the same preset settings.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FPS_BENCH_BUILD_DIR:-build/bench}
tools/deps.sh
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target fps-bench fps-render-bench

# Others' work on the machine moves the figures: the load goes on record with them.
load() { echo "load average $1: $(cut -d' ' -f1-3 /proc/loadavg)"; }

status=0
load "before fps-bench"
"$build"/bench/fps-bench --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_out="$build"/fps-bench.json --benchmark_out_format=json "$@" || status=$?
load "after fps-bench"

display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "bench.sh: no display and no xvfb-run: the window benchmarks did not run" >&2
        exit 1
    fi
    display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
"${display[@]}" "$build"/bench/fps-render-bench \
    --benchmark_out="$build"/fps-render-bench.json --benchmark_out_format=json "$@" || status=$?
load "after fps-render-bench"
exit "$status"
