#!/usr/bin/env bash
# Builds the `bench` preset (g++, Release) and runs every benchmark of the project, each beside its
# same-run baseline, each program ending with its goal table:
#   fps-bench         the engine, the store and the headless loop; five repetitions (medians shown)
#   fps-render-bench  the window's frames and the real program's peak memory; under a virtual
#                     display (xvfb-run) when there is none
# Extra arguments go to both programs and win over these, e.g. --benchmark_filter=Store.
# Every run goes to JSON beside the build: build/bench/fps-bench.json and fps-render-bench.json.
# FPS_BENCH_BUILD_DIR chooses another build folder, with the same preset settings.
# Both programs run pinned (taskset) to the FPS_BENCH_CORES (default 4) least busy cores over a
# two-second look at /proc/stat, the software renderer held to as many threads; the mission frame
# then runs again on 2 and 8 such cores (FPS_BENCH_MISSION_CORES, "" for none). The CPU use at
# the frame cap (Cpu/: idle window, main menu, mission) runs on 2 such cores only, its goals' own
# setting; FPS_BENCH_CPU_ONLY=1 runs just that part (e.g. on a quiet machine at the end).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FPS_BENCH_BUILD_DIR:-build/bench}
tools/deps.sh
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target fps-bench fps-render-bench

# Others' work on the machine moves the figures: the load goes on record with them.
load() { echo "load average $1: $(cut -d' ' -f1-3 /proc/loadavg)"; }

# The `$1` least busy cores over two seconds, as a taskset list; their busy shares to stderr.
idle_cores() {
    local before after
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 2
    after=$(grep '^cpu[0-9]' /proc/stat)
    paste <(echo "$before") <(echo "$after") | awk '{
        n = NF / 2; total = 0
        for (i = 2; i <= n; i++) total += $(n + i) - $i
        idle = $(n + 5) - $5 + $(n + 6) - $6
        printf "%s %.1f\n", substr($1, 4), total ? 100 * (1 - idle / total) : 0
    }' | sort -k2 -n | head -n "$1" | tee >(awk '{printf "cpu%s %s%% busy; ", $1, $2} END {print ""}' >&2) |
        cut -d' ' -f1 | sort -n | paste -sd,
}
cores=${FPS_BENCH_CORES:-4}
pinned() { # cores, then the command: pinned, the renderer held to as many threads
    local count=$1 list
    list=$(idle_cores "$count")
    echo "pinned to cores $list" >&2
    shift
    LP_NUM_THREADS=$count taskset -c "$list" "$@"
}

status=0
display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "bench.sh: no display and no xvfb-run: the window benchmarks did not run" >&2
        exit 1
    fi
    display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
cpu_at_the_cap() {
    echo "== CPU at the frame cap on 2 cores"
    load "before the CPU at the cap"
    pinned 2 "${display[@]}" "$build"/bench/fps-render-bench --benchmark_filter='Cpu/' \
        --benchmark_out="$build"/fps-render-bench-cpu.json --benchmark_out_format=json "$@" ||
        status=$?
    load "after the CPU at the cap"
}
if [ -n "${FPS_BENCH_CPU_ONLY:-}" ]; then
    cpu_at_the_cap "$@"
    exit "$status"
fi

load "before fps-bench"
pinned "$cores" "$build"/bench/fps-bench --benchmark_repetitions=5 \
    --benchmark_display_aggregates_only=true \
    --benchmark_out="$build"/fps-bench.json --benchmark_out_format=json "$@" || status=$?
load "after fps-bench"

pinned "$cores" "${display[@]}" "$build"/bench/fps-render-bench --benchmark_filter=-Cpu/ \
    --benchmark_out="$build"/fps-render-bench.json --benchmark_out_format=json "$@" || status=$?
load "after fps-render-bench"
for count in ${FPS_BENCH_MISSION_CORES-2 8}; do
    echo "== the mission frame on $count cores"
    pinned "$count" "${display[@]}" "$build"/bench/fps-render-bench \
        --benchmark_filter='Window/(EmptyFrame|MissionFrame)' \
        --benchmark_out="$build"/fps-render-bench-$count-cores.json \
        --benchmark_out_format=json "$@" || status=$?
    load "after the mission frame on $count cores"
done
cpu_at_the_cap "$@"
exit "$status"
