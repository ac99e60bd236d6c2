#!/usr/bin/env bash
# Builds the `bench` preset (g++, Release) and runs fps-bench: every benchmark beside its baseline,
# five repetitions each (medians shown), then the goal table. Extra arguments go to the program
# and win over these, e.g. --benchmark_filter=Store. Every run also goes to build/bench/fps-bench.json.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target fps-bench
exec build/bench/bench/fps-bench --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_out=build/bench/fps-bench.json --benchmark_out_format=json "$@"
