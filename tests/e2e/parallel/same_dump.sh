#!/bin/bash
# Runs COPIES copies of one seeded script at once, each on a fresh data folder of the same
# name, and fails unless every final state dump is the same: a seeded run repeats itself
# whatever the machine's load.
# usage: same_dump.sh PROGRAM SCRIPT WORK [COPIES]; FPS_EMULATOR runs a program built for
# another processor.
set -u
program=$1 script=$2 work=$3 copies=${4:-32}
emulator=()
[ -n "${FPS_EMULATOR:-}" ] && emulator=("$FPS_EMULATOR")
rm -rf "$work" && mkdir -p "$work" || exit 1
pids=()
for i in $(seq 1 "$copies"); do
    mkdir -p "$work/$i"
    (cd "$work/$i" && exec ${emulator[@]+"${emulator[@]}"} "$program" --headless --seed 7 --data-dir data --script "$script" \
        --dump-state >dump.json 2>stderr.txt) &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "copy $((i + 1)) failed:" && cat "$work/$((i + 1))/dump.json" "$work/$((i + 1))/stderr.txt"
        status=1
    fi
done
[ $status -eq 0 ] || exit 1
for i in $(seq 2 "$copies"); do
    if ! cmp -s "$work/1/dump.json" "$work/$i/dump.json"; then
        echo "copy $i's dump differs from copy 1's:"
        diff "$work/1/dump.json" "$work/$i/dump.json" | head -40
        exit 1
    fi
done
echo "$copies copies, one dump"
