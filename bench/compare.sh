#!/usr/bin/env bash
# Times `zeveruv --print` on the first worked example against Gnumeric's ssconvert turning a
# spreadsheet of the same payslip into a PDF: the two commands run in turns, side by side,
# and the script prints the mean wall time and the peak memory of each, and their ratios.
# Usage: bench/compare.sh [path/to/zeveruv] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/app/zeveruv}
rounds=${2:-10}
for tool in ssconvert /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
env -u DISPLAY -u WAYLAND_DISPLAY ssconvert "$work/payslip.csv" "$work/payslip.gnumeric" \
    > /dev/null 2>&1

# One run: "seconds kilobytes" of the command, which must succeed. The wall time is taken
# around /usr/bin/time (which only reports hundredths), the peak memory from it.
measure() {
    local start end
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        /usr/bin/time -f "%M" -o "$work/time" "$@" > /dev/null 2> "$work/stderr" || {
        echo "compare.sh: failed: $*" >&2
        cat "$work/stderr" >&2
        exit 1
    }
    end=$(date +%s%N)
    echo "$(awk -v n=$((end - start)) 'BEGIN { printf "%.4f", n / 1e9 }') $(tail -n 1 "$work/time")"
}

zeveruv_times=()
ssconvert_times=()
zeveruv_peak=0
ssconvert_peak=0
for round in $(seq 1 "$rounds"); do
    # Turns alternate which command goes first, so neither always finds a warm cache.
    if ((round % 2 == 1)); then order="zeveruv ssconvert"; else order="ssconvert zeveruv"; fi
    for which in $order; do
        if [[ $which == zeveruv ]]; then
            read -r seconds kilobytes < <(measure "$program" --print "$work/month.zeveruv" \
                --output "$work/zeveruv.pdf")
            zeveruv_times+=("$seconds")
            ((kilobytes > zeveruv_peak)) && zeveruv_peak=$kilobytes
        else
            read -r seconds kilobytes < <(measure ssconvert "$work/payslip.gnumeric" \
                "$work/ssconvert.pdf")
            ssconvert_times+=("$seconds")
            ((kilobytes > ssconvert_peak)) && ssconvert_peak=$kilobytes
        fi
    done
done

mean() { printf '%s\n' "$@" | awk '{ total += $1 } END { printf "%.4f", total / NR }'; }
zeveruv_mean=$(mean "${zeveruv_times[@]}")
ssconvert_mean=$(mean "${ssconvert_times[@]}")
echo "rounds:    $rounds, interleaved"
echo "zeveruv:   mean ${zeveruv_mean} s, peak ${zeveruv_peak} KiB"
echo "ssconvert: mean ${ssconvert_mean} s, peak ${ssconvert_peak} KiB"
awk -v a="$zeveruv_mean" -v b="$ssconvert_mean" -v c="$zeveruv_peak" -v d="$ssconvert_peak" \
    'BEGIN { printf "ratio zeveruv/ssconvert: time %.2f, peak memory %.2f\n", a / b, c / d }'
