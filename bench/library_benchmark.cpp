// SPDX-License-Identifier: MIT
// The library's list GCD and LCM and its default square root, each beside the
// direct call it is built on: mpz_gcd in place, mpz_lcm as a running fold and
// as a balanced tree, and std::sqrt.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "mathsrc/mathlib.h"

namespace {

using mathsrc::Integer;
using mathsrc::Number;

constexpr std::size_t operands = 1024;

// M·D/s for s = 1 ... 9, D divisible by each, of about 4300 digits: the GCD
// stays large, never 1, so every operand is looked at.
std::vector<Integer> shared_factor() {
    const Integer d = Integer(2520) * 2520 * 11 * 13 * 17 * 19;
    Integer ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, 4299);
    const Integer m = ten * 95 / 10 / d;
    std::vector<Integer> list;
    for (std::size_t i = 0; list.size() < operands; ++i) {
        list.push_back(m * (d / static_cast<unsigned long>(i % 9 + 1)));
    }
    return list;
}

// Random operands of 4300 digits, whose LCM grows with nearly every one.
std::vector<Integer> random_digits(std::size_t count) {
    gmp_randclass random(gmp_randinit_default);
    random.seed(2026);
    Integer low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, 4299);
    std::vector<Integer> list;
    while (list.size() < count) {
        list.push_back(low + random.get_z_range(9 * low));
    }
    return list;
}

std::vector<Number> as_numbers(const std::vector<Integer>& list) {
    return {list.begin(), list.end()};
}

void gcd_library(benchmark::State& state) {
    const std::vector<Number> list = as_numbers(shared_factor());
    for (auto _ : state) {
        benchmark::DoNotOptimize(mathsrc::gcd(list));
    }
}

void gcd_gmp_in_place(benchmark::State& state) {
    const std::vector<Integer> list = shared_factor();
    for (auto _ : state) {
        Integer result = abs(list.front());
        for (std::size_t i = 1; i < list.size() && result != 1; ++i) {
            mpz_gcd(result.get_mpz_t(), result.get_mpz_t(), list[i].get_mpz_t());
        }
        benchmark::DoNotOptimize(result);
    }
}

void lcm_library(benchmark::State& state) {
    const std::vector<Number> list =
        as_numbers(random_digits(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(mathsrc::lcm(list));
    }
}

// The running LCM in place, as the list is folded from its first operand on.
void lcm_gmp_fold(benchmark::State& state) {
    const std::vector<Integer> list = random_digits(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Integer result = abs(list.front());
        for (std::size_t i = 1; i < list.size(); ++i) {
            mpz_lcm(result.get_mpz_t(), result.get_mpz_t(), list[i].get_mpz_t());
        }
        benchmark::DoNotOptimize(result);
    }
}

// Neighbours paired level by level, in place on a copy of the list.
void lcm_gmp_tree(benchmark::State& state) {
    const std::vector<Integer> list = random_digits(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<Integer> level = list;
        for (std::size_t step = 1; step < level.size(); step *= 2) {
            for (std::size_t i = 0; i + step < level.size(); i += 2 * step) {
                mpz_lcm(level[i].get_mpz_t(), level[i].get_mpz_t(), level[i + step].get_mpz_t());
            }
        }
        benchmark::DoNotOptimize(level.front());
    }
}

// 1024 positive Reals of every size, so that no single one is timed.
std::vector<double> radicands() {
    std::vector<double> xs;
    for (std::size_t i = 0; i < 1024; ++i) {
        xs.push_back(
            std::ldexp(1.0 + static_cast<double>(i) / 1024, static_cast<int>(i % 200) - 100));
    }
    return xs;
}

void root_default(benchmark::State& state) {
    const std::vector<double> xs = radicands();
    for (auto _ : state) {
        for (const double x : xs) {
            benchmark::DoNotOptimize(mathsrc::root(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

void root_std_sqrt(benchmark::State& state) {
    const std::vector<double> xs = radicands();
    for (auto _ : state) {
        for (const double x : xs) {
            benchmark::DoNotOptimize(std::sqrt(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

BENCHMARK(gcd_library)->Unit(benchmark::kMillisecond);
BENCHMARK(gcd_gmp_in_place)->Unit(benchmark::kMillisecond);
// Argument: the number of operands.
BENCHMARK(lcm_library)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(lcm_gmp_tree)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(lcm_gmp_fold)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(root_default);
BENCHMARK(root_std_sqrt);

}  // namespace

BENCHMARK_MAIN();
