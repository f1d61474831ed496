#!/bin/bash
# Peak memory (max RSS) of the program visiting every game: headless, and in a window with the software
# renderer at 540 x 960 and 1080 x 1920. Prints "figure|goal|measured|limit" lines for bench_frames --extra.
# usage: peak_memory.sh PROGRAM [CPU]
set -u
program=$1
cpu=${2:-0}
here=$(cd "$(dirname "$0")" && pwd)
script=$here/visit_every_game.script
run() {  # label goal-text limit-MB args...
    local label=$1 goal=$2 limit=$3
    shift 3
    local data log kb
    data=$(mktemp -d)
    log=$(mktemp)
    /usr/bin/time -v taskset -c "$cpu" "$program" --data-dir "$data" --seed 1 --script "$script" "$@" \
        >/dev/null 2>"$log"
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    rm -rf "$data" "$log"
    if [ -z "$kb" ]; then
        echo "$label|$goal|not measured|0"
    else
        echo "$label|$goal|$((kb / 1024)) MB|$limit"
    fi
}
run "peak memory headless, every game visited" "<= 30 MB" 30 --headless
if [ -n "${DISPLAY:-}" ]; then
    export SDL_AUDIODRIVER=dummy
    PH_SOFTWARE_RENDERER=1 run "peak memory window software 540x960, every game" "<= 80 MB" 80 --scale 1
    PH_SOFTWARE_RENDERER=1 run "peak memory window software 1080x1920, every game" "<= 80 MB" 80 --scale 2
    run "peak memory window default renderer 540x960, every game" "report" 0 --scale 1
fi
