// Speed of the payroll core: one month's calculation and one clock-time difference per call.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "payroll/clock.h"
#include "payroll/month.h"

namespace {

// A full month with overtime, days off, children and insurance, so that every step runs.
MonthInputs BusyMonth() {
    MonthInputs inputs;
    inputs.dailyWage = 80;
    inputs.children = 3;
    inputs.monthDays = 31;
    inputs.halfDays = 2;
    inputs.holidays = 5;
    inputs.hoursPerDay = 8;
    inputs.childAllowance = 50;
    inputs.housingAllowance = 110;
    inputs.benefit1 = 40;
    inputs.benefit2 = 20;
    inputs.insurancePercent = 7;
    inputs.advance = 100;
    inputs.loanInstalment = 50;
    for (std::size_t day = 0; day < inputs.worked.size(); ++day) {
        inputs.worked[day] = day % 7 == 6 ? 0.0 : 8.30 + 0.01 * static_cast<double>(day % 5);
    }
    return inputs;
}

void BM_CalculateMonth(benchmark::State& state) {
    MonthInputs inputs = BusyMonth();
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        MonthFigures figures = CalculateMonth(inputs);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_CalculateMonth);

void BM_ClockDifference(benchmark::State& state) {
    // Pairs that take each of the three cases in turn.
    const std::array<std::array<float, 2>, 3> pairs = {
        {{8.30f, 17.15f}, {8.15f, 16.45f}, {9.00f, 17.00f}}};
    std::size_t next = 0;
    for (auto _ : state) {
        float arrival = pairs[next][0];
        float departure = pairs[next][1];
        benchmark::DoNotOptimize(arrival);
        benchmark::DoNotOptimize(departure);
        float difference = ClockDifference(arrival, departure);
        benchmark::DoNotOptimize(difference);
        next = next == 2 ? 0 : next + 1;
    }
}
BENCHMARK(BM_ClockDifference);

}  // namespace

BENCHMARK_MAIN();
