// One press of the calculation rules, for the slowest presses there are.

#include <benchmark/benchmark.h>

#include <string>

#include "gui/calculation.h"

namespace {

// 1558! is the longest factorial shown; from 1559 on it is refused uncomputed.
void factorial(benchmark::State& state) {
    const std::string operand = std::to_string(state.range(0));
    for (auto _ : state) {
        gui::Calculation calculation;
        calculation.update_display("x!", operand);
        benchmark::DoNotOptimize(calculation.update_display("=", ""));
    }
}
BENCHMARK(factorial)->Arg(1558)->Arg(1559)->Unit(benchmark::kMicrosecond);

void operator_after_32767_digits(benchmark::State& state) {
    const std::string entry(gui::max_entry_length, '9');
    gui::Calculation calculation;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculation.update_display("+", entry));
    }
}
BENCHMARK(operator_after_32767_digits)->Unit(benchmark::kMicrosecond);

void digit_after_32766_digits(benchmark::State& state) {
    const std::string entry(gui::max_entry_length - 1, '9');
    gui::Calculation calculation;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculation.update_display("7", entry));
    }
}
BENCHMARK(digit_after_32766_digits)->Unit(benchmark::kMicrosecond);

void gcd_of_32767_digits(benchmark::State& state) {
    const std::string entry(gui::max_entry_length, '9');
    for (auto _ : state) {
        gui::Calculation calculation;
        calculation.update_display("GCD", "12");
        benchmark::DoNotOptimize(calculation.update_display("=", entry));
    }
}
BENCHMARK(gcd_of_32767_digits)->Unit(benchmark::kMicrosecond);

}  // namespace
