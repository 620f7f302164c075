#!/usr/bin/env bash
# Whole-process timings, side by side in one run, against what each command is held to:
#   zeveruv --print          the floor (bench/floor_payslip: the same page with QPdfWriter)
#                            and Gnumeric's ssconvert turning the same payslip into a PDF;
#   50 months in one --print 50 ssconvert runs;
#   the form's first frame   a bare Qt dialog with as many widgets (bench/bare_dialog).
# The commands of a row run in turns, round after round, so that none always finds a warm
# cache; the script prints the median wall time and peak memory of each and their ratios.
# Usage: bench/compare.sh [build-folder] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
rounds=${2:-15}
program=$build/app/zeveruv
floor=$build/bench/floor_payslip
form=$build/bench/form_first_frame
bare=$build/bench/bare_dialog
for tool in ssconvert /usr/bin/time pdfinfo; do
    command -v "$tool" > /dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done
for built in "$program" "$floor" "$form" "$bare"; do
    [[ -x $built ]] || { echo "compare.sh: $built is missing: build first" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
# Every command runs on the headless platform, with nothing from the caller's desktop.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY

# The month file of the first worked example.
{
    echo "[form]"
    echo "IDC_EMPLOYEE_NAME = علی رضایی"
    printf 'IDC_%s\n' "DAILY_WAGE = 80" "CHILDREN = 3" "MONTH_DAYS = 31" "HALF_DAYS = 2" \
        "HOLIDAYS = 5" "HOURS_PER_DAY = 8" "CHILD_ALLOWANCE = 50" "HOUSING_ALLOWANCE = 110" \
        "BENEFIT1_AMOUNT = 40" "BENEFIT2_AMOUNT = 20" "INSURANCE_PERCENT = 7" "ADVANCE = 100" \
        "LOAN_INSTALMENT = 50" "DEDUCTION_AMOUNT = 0"
    for day in $(seq 1 24); do echo "IDC_WORKED_$day = 8.00"; done
    echo "IDC_WORKED_25 = 9.30"
} > "$work/month.zeveruv"
months=()
for month in $(seq -w 1 50); do
    cp "$work/month.zeveruv" "$work/m$month.zeveruv"
    months+=("$work/m$month.zeveruv")
done

# The same payslip as a spreadsheet: the three tables of the page, with the figures the
# program prints, made into a Gnumeric workbook once (not timed).
cat > "$work/payslip.csv" <<'CSV'
فیش حقوق و دستمزد ماه,00,سال,1393,,,
نام و نام خانوادگی,شماره پرسنلی,تعداد فرزند,دستمزد روزانه,ساعات کارکرد,اضافه کاری,ساعت مرخصی
علی رضایی,0,2,80,200.00,1.30,0.00
مزایا,,,,کسورات,,
حق فرزند,خواروبار/ مسکن,بن ماهانه,پاداش کار,سهم بیمه,ساير,مساعده,قسط وام
100,110,40,20,183,0,100,50
کل پرداختی های کارفرما به ریال,,,,,,
سهم بیمه کارفرما,مبلغ کل کارکرد,مبلغ اضافه کار,خالص حقوق,,,
601,2480,21,2438,,,
امضاء و اثر انگشت پرسنل,,,امضاء و مهر کارفرما,,,
CSV
ssconvert "$work/payslip.csv" "$work/payslip.gnumeric" > /dev/null 2>&1

# Fifty spreadsheet conversions, one process each, as a user without a batch command runs them.
cat > "$work/ssconvert50.sh" <<SCRIPT
#!/usr/bin/env bash
set -e
for month in \$(seq 1 50); do
    ssconvert "$work/payslip.gnumeric" "$work/ss\$month.pdf" > /dev/null 2>&1
done
SCRIPT
chmod +x "$work/ssconvert50.sh"

# One run of a command, which must succeed: appends its wall seconds to $work/NAME.time and
# its peak memory in KiB to $work/NAME.peak. The wall time is taken around /usr/bin/time,
# which reports only hundredths of a second; the peak memory comes from it.
measure() {
    local name=$1 start end
    shift
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/time" "$@" > /dev/null 2> "$work/stderr" || {
        echo "compare.sh: failed: $*" >&2
        cat "$work/stderr" >&2
        exit 1
    }
    end=$(date +%s%N)
    awk -v n=$((end - start)) 'BEGIN { printf "%.4f\n", n / 1e9 }' >> "$work/$name.time"
    tail -n 1 "$work/time" >> "$work/$name.peak"
}

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%s", (NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2) }'; }

# Runs the named commands (functions) in turns for the given number of rounds, the order
# rotating each round.
interleave() {
    local count=$1 round index
    shift
    local names=("$@")
    for round in $(seq 1 "$count"); do
        for index in "${!names[@]}"; do
            "${names[(index + round) % ${#names[@]}]}"
        done
    done
}

run_print() { measure print "$program" --print "$work/month.zeveruv" --output "$work/zeveruv.pdf"; }
run_floor() { measure floor "$floor" "$work/floor.pdf"; }
run_ssconvert() { measure ssconvert ssconvert "$work/payslip.gnumeric" "$work/ssconvert.pdf"; }
run_batch() { measure batch "$program" --print "${months[@]}" --output "$work/all.pdf"; }
run_ssconvert50() { measure ssconvert50 "$work/ssconvert50.sh"; }
run_form() { measure form "$form"; }
run_bare() { measure bare "$bare"; }

# Prints "what: measured / against = ratio (goal ≤ limit: met or NOT met)".
ratio() {
    local what=$1 mine=$2 theirs=$3 limit=$4 unit=$5
    awk -v w="$what" -v a="$mine" -v b="$theirs" -v g="$limit" -v u="$unit" 'BEGIN {
        r = a / b
        printf "%-40s %8.6g %s / %8.6g %s = %5.2f  (goal <= %.2f: %s)\n", w, a, u, b, u, r, g,
            (r <= g ? "met" : "NOT met")
    }'
}

echo "rounds: $rounds, interleaved; medians"
interleave "$rounds" run_print run_floor run_ssconvert
pages=$(pdfinfo "$work/zeveruv.pdf" | awk '/^Pages:/ { print $2 }')
[[ $pages == 1 ]] || { echo "compare.sh: --print wrote $pages pages" >&2; exit 1; }
ratio "--print / floor, wall" "$(median "$work/print.time")" "$(median "$work/floor.time")" 1.3 s
ratio "--print / ssconvert, wall" "$(median "$work/print.time")" \
    "$(median "$work/ssconvert.time")" 0.5 s
ratio "--print / floor, peak memory" "$(median "$work/print.peak")" \
    "$(median "$work/floor.peak")" 1.1 KiB

batch_rounds=$(((rounds + 4) / 5))
if "$program" --print "${months[0]}" "${months[1]}" --output "$work/all.pdf" \
    > /dev/null 2> "$work/batch-refused"; then
    interleave "$batch_rounds" run_batch run_ssconvert50
    pages=$(pdfinfo "$work/all.pdf" | awk '/^Pages:/ { print $2 }')
    [[ $pages == 50 ]] || { echo "compare.sh: 50 months gave $pages pages" >&2; exit 1; }
    ratio "50 months in one --print / 50 ssconvert" "$(median "$work/batch.time")" \
        "$(median "$work/ssconvert50.time")" 0.1 s
else
    echo "50 months in one --print: skipped, this zeveruv takes one month per --print:" \
        "$(head -n 1 "$work/batch-refused")"
fi

interleave "$rounds" run_form run_bare
ratio "form's first frame / bare dialog, wall" "$(median "$work/form.time")" \
    "$(median "$work/bare.time")" 1.0 s
