// SPDX-License-Identifier: MIT
// calculator-cli entering a line: read once, the parts found while looking
// for an unknown word pressed as they are, beside reading it a second time
// as it is pressed.

#include <benchmark/benchmark.h>

#include <string>

#include "cli/presses.h"

namespace {

std::string long_line() {
    std::string line;
    for (int i = 0; i < 300; ++i) {
        line += "123 + 4.5 * ";
    }
    return line + "1 =";
}

void ReadOnce(benchmark::State& state) {
    const std::string line = long_line();
    cli::Session session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.enter(line));
    }
}
BENCHMARK(ReadOnce);

void ReadTwice(benchmark::State& state) {
    const std::string line = long_line();
    cli::Session session;
    for (auto _ : state) {
        if (!cli::first_unknown_token(line)) {
            session.press_line(line);
        }
        // A pointer the benchmark may change, since Google Benchmark 1.8
        // deprecates keeping a const reference.
        const char* entry = session.entry().data();
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(ReadTwice);

}  // namespace

BENCHMARK_MAIN();
