// SPDX-License-Identifier: MIT
// The number text conversions against the bare standard conversions on the
// same inputs.

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/numbertext.h"

namespace {

using core::Integer;
using core::Real;

std::vector<Real> random_reals() {
    std::mt19937_64 random(1);
    std::vector<Real> values;
    while (values.size() < 4096) {
        const Real x = std::bit_cast<Real>(random());
        if (std::isfinite(x)) {
            values.push_back(x);
        }
    }
    return values;
}

const std::vector<Real> reals = random_reals();
const std::string long_entry(32767, '7');
const std::string long_fraction = "0." + std::string(32765, '3');
const std::string short_entry = "0.30000000000000004";
const Integer big_integer(std::string(4300, '9'));
const std::string big_integer_text(4300, '9');

void format_real(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::format_number(reals[i++ % reals.size()]));
    }
}
BENCHMARK(format_real);

void to_chars_real(benchmark::State& state) {
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, reals[i++ % reals.size()]);
        benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    }
}
BENCHMARK(to_chars_real);

void parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::parse_real(text));
    }
}
BENCHMARK_CAPTURE(parse, short_entry, short_entry);
BENCHMARK_CAPTURE(parse, digits_32767, long_entry);
BENCHMARK_CAPTURE(parse, fraction_32767, long_fraction);

void from_chars(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        Real value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(from_chars, short_entry, short_entry);
BENCHMARK_CAPTURE(from_chars, digits_32767, long_entry);
BENCHMARK_CAPTURE(from_chars, fraction_32767, long_fraction);

void format_integer_4300(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::format_number(big_integer));
    }
}
BENCHMARK(format_integer_4300);

// GMP's own writing into a buffer made once: the floor of writing the digits.
void mpz_get_str_4300(benchmark::State& state) {
    std::vector<char> buffer(mpz_sizeinbase(big_integer.get_mpz_t(), 10) + 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mpz_get_str(buffer.data(), 10, big_integer.get_mpz_t()));
    }
}
BENCHMARK(mpz_get_str_4300);

void parse_integer_4300(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::parse_integer(big_integer_text));
    }
}
BENCHMARK(parse_integer_4300);

void mpz_set_str_4300(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Integer(big_integer_text, 10));
    }
}
BENCHMARK(mpz_set_str_4300);

void parse_integer_refuses_32767(benchmark::State& state) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(core::parse_integer(long_entry));
        } catch (const mathsrc::InvalidValueError&) {
        }
    }
}
BENCHMARK(parse_integer_refuses_32767);

}  // namespace
