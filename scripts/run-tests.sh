#!/usr/bin/env bash
# Runs the whole test suite of one build folder, then checks that the benchmarks run.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")/.." && pwd)

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR=$runtime_dir
trap 'rm -rf "$runtime_dir"' EXIT

# Sanitizer reports fail the run; only leaks inside third-party libraries are suppressed
# (see the file for the reason of each).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0

ctest --test-dir "$build_dir" --output-on-failure --timeout 300 -j 2
"$build_dir/bench/payroll_bench" --benchmark_min_time=0.01
"$build_dir/bench/form_bench" --benchmark_min_time=0.01
"$build_dir/bench/month_file_bench" --benchmark_min_time=0.01
