#!/usr/bin/env bash
# Runs every fuzz target of one build folder: each replays its seed corpus from fuzz/corpus, then
# fuzzes on for FUZZ_SECONDS (30 by default), or for FUZZ_RUNS executions when that is set (the
# long runs of `make fuzz`). A crash, a sanitizer report or a failed property fails the run.
# The seed is new on every run and printed; FUZZ_SEED repeats a run.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${FUZZ_RUNS:-}
seconds=${FUZZ_SECONDS:-30}
seed=${FUZZ_SEED:-$(( $(od -An -N4 -tu4 /dev/urandom) % 2000000000 + 1 ))}

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0

# Longer inputs find nothing new here and cost time: a payslip field holds 29 bytes, a typed
# number 19, the code page target reads its text back with every buffer size, a few lines of
# a month file show every way a line can be wrong, and a few arguments every way of quoting.
declare -A max_len=(
    [typed_number]=64
    [clock_difference]=64
    [calculate_month]=512
    [code_page]=128
    [payslip]=1024
    [month_file]=4096
    [command_line]=256
)

# Runs one target with the given seed; new inputs go into a scratch folder, never into the
# repository's corpus.
run_target() {
    local name=$1 target_seed=$2
    local scratch=$work/$name-$target_seed
    mkdir -p "$scratch/corpus" "$scratch/artifacts"
    local bound=(-max_total_time="$seconds")
    if [ -n "$runs" ]; then
        bound=(-runs="$runs")
    fi
    local started=$SECONDS
    if "$build_dir/fuzz/fuzz_$name" "${bound[@]}" -seed="$target_seed" \
        -max_len="${max_len[$name]}" -print_final_stats=1 -artifact_prefix="$scratch/artifacts/" \
        "$scratch/corpus" "$here/fuzz/corpus/$name" >"$scratch/log" 2>&1; then
        local done_runs
        done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/log")
        echo "fuzz_$name: ${done_runs:-?} runs passed in $((SECONDS - started)) s (seed $target_seed)"
        return 0
    fi
    echo "fuzz_$name FAILED (seed $target_seed, repeat with FUZZ_SEED=$seed); its output ends with:"
    grep -v "OpenType support missing" "$scratch/log" | tail -40
    for artifact in "$scratch"/artifacts/*; do
        [ -e "$artifact" ] || continue
        echo "failing input ($artifact), as hex:"
        od -An -tx1 "$artifact" | head -20
    done
    return 1
}

if [ -n "$runs" ]; then
    echo "fuzzing with seed $seed, $runs runs per target"
else
    echo "fuzzing with seed $seed: each corpus, then $seconds s per target"
fi
# Two targets at a time, one on each core; each target gets a seed of its own from the run's.
status=0
pids=()
index=0
for name in "${!max_len[@]}"; do
    run_target "$name" "$((seed + index))" &
    pids+=($!)
    index=$((index + 1))
    if [ ${#pids[@]} -eq 2 ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[1]}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
