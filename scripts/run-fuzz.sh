#!/usr/bin/env bash
# Runs every fuzz target of one build folder for a fixed number of executions, starting from the
# seed corpus kept in fuzz/corpus. A crash, a sanitizer report or a failed property fails the run.
# FUZZ_RUNS and FUZZ_SEED change the number of executions and the random seed.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${FUZZ_RUNS:-200000}
seed=${FUZZ_SEED:-1}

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

# Runs one target for the given number of runs and seed; new inputs go into a scratch folder,
# never into the repository's corpus.
run_target() {
    local name=$1 target_runs=$2 target_seed=$3
    local scratch=$work/$name-$target_seed
    mkdir -p "$scratch/corpus" "$scratch/artifacts"
    local started=$SECONDS
    if "$build_dir/fuzz/fuzz_$name" -runs="$target_runs" -seed="$target_seed" \
        -max_len="${max_len[$name]}" -print_final_stats=1 -artifact_prefix="$scratch/artifacts/" \
        "$scratch/corpus" "$here/fuzz/corpus/$name" >"$scratch/log" 2>&1; then
        echo "fuzz_$name: $target_runs runs passed in $((SECONDS - started)) s (seed $target_seed)"
        return 0
    fi
    echo "fuzz_$name FAILED (seed $target_seed); its output ends with:"
    grep -v "OpenType support missing" "$scratch/log" | tail -40
    for artifact in "$scratch"/artifacts/*; do
        [ -e "$artifact" ] || continue
        echo "failing input ($artifact), as hex:"
        od -An -tx1 "$artifact" | head -20
    done
    return 1
}

echo "fuzzing with seed $seed, $runs runs per target"
# The payslip target is by far the slowest (text layout under the sanitizers): its runs are
# shared by two processes with seeds of their own, beside the other targets, so that both
# cores work on it while the others run one after another.
first_half=$((runs / 2))
run_target payslip "$first_half" "$seed" &
payslip_first=$!
run_target payslip "$((runs - first_half))" "$((seed + 1))" &
payslip_second=$!
status=0
for name in typed_number clock_difference calculate_month code_page month_file command_line; do
    run_target "$name" "$runs" "$seed" || status=1
done
if [ $status -ne 0 ]; then
    # One failure fails the run: no need to wait for the slowest target.
    kill "$payslip_first" "$payslip_second" 2>/dev/null || true
fi
wait "$payslip_first" || status=1
wait "$payslip_second" || status=1
exit $status
