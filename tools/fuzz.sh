#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset, clang with libFuzzer and sanitizers), writes their
# seeds from the game's own writers, then runs each target for a bounded time. Exits non-zero
# when a target crashes, leaks or hangs, with a line naming the input it kept.
#
#   tools/fuzz.sh [SECONDS]    seconds per target (or FUZZ_SECONDS; default 30)
#   FUZZ_BUILD_DIR=DIR         another build folder (default build/fuzz)
#   FUZZ_JOBS=N                build jobs (default: every core)
#   FUZZ_RSS_MB=N              memory limit of a target (default 2048)
#
# Inputs that found new paths are kept in DIR/fuzz/corpus/TARGET for the next run; crashing
# inputs go to DIR/fuzz/crashes/TARGET/.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source_dir=$(pwd)

seconds=${1:-${FUZZ_SECONDS:-30}}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
rss=${FUZZ_RSS_MB:-2048}
for number in "$seconds" "$jobs" "$rss"; do
    if ! [[ "$number" =~ ^[1-9][0-9]*$ ]]; then
        echo "fuzz: '$number' is not a whole number above 0 (seconds, jobs or memory)" >&2
        exit 2
    fi
done
targets=(StoreFileFuzz StoreLoadFuzz ConfigurationFuzz VersionFileFuzz ScriptFuzz)

tools/deps.sh || exit 1
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset fuzz -B "$build" >/dev/null || exit 1
fi
cmake --build "$build" --target fuzz -j "$jobs" || exit 1

work="$build/fuzz"
mkdir -p "$work/logs" || exit 1
"$build/tests/fuzz/FuzzSeeds" "$source_dir" "$work/seeds" || exit 1

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source_dir/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

passed=0
failed=0
for target in "${targets[@]}"; do
    corpus="$work/corpus/$target"
    crashes="$work/crashes/$target"
    log="$work/logs/$target.log"
    mkdir -p "$corpus" "$crashes" || exit 1
    dictionary=()
    [ -f "$work/seeds/$target.dict" ] && dictionary=("-dict=$work/seeds/$target.dict")
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb="$rss" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "${dictionary[@]}" \
        "$corpus" "$work/seeds/$target" >"$log" 2>&1
    result=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$result" -eq 0 ]; then
        # Only the inputs that still add coverage stay, so the folder does not grow every run.
        rm -rf "$corpus.merged" && mkdir -p "$corpus.merged" &&
            "$build/tests/fuzz/$target" -merge=1 -rss_limit_mb="$rss" -timeout=10 \
                "$corpus.merged" "$corpus" >>"$log" 2>&1 &&
            rm -rf "$corpus" && mv "$corpus.merged" "$corpus"
        kept=$(find "$corpus" -type f | wc -l)
        echo "fuzz: $target: ${runs:-?} runs in ${seconds} s, nothing found ($kept inputs kept)"
        passed=$((passed + 1))
        continue
    fi
    failed=$((failed + 1))
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    echo "fuzz: $target FAILED (exit $result); the whole log is $log:"
    grep -E "ERROR|SUMMARY|runtime error|==[0-9]+==|ALARM|out-of-memory|fuzz:" "$log" | head -20
    if [ -n "$input" ]; then
        echo "fuzz: $target: the failing input is kept at $input"
        echo "fuzz: replay it with $build/tests/fuzz/$target $input"
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
