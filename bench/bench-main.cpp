// The benchmark suite of lumidesk: Google Benchmark with a table of ratios
// against peers at the end (bench/comparison.h). scripts/bench builds a
// release tree and runs it; flags of Google Benchmark pass through.

#include "ratio-reporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Defaults that make ratios worth reading on a shared machine: several
    // repetitions in random order, reported by their statistics. Flags on
    // the command line come later and win.
    std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=5",
                                       "--benchmark_enable_random_interleaving=true",
                                       "--benchmark_report_aggregates_only=true"};
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) {
        return 2;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
