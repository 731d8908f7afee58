// The benchmark suite of lumidesk: Google Benchmark with a table of ratios
// against peers at the end (bench/comparison.h). scripts/bench builds a
// release tree and runs it; flags of Google Benchmark pass through.

#include "bench-arguments.h"
#include "ratio-reporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments = bench::argumentsWithDefaults(argc, argv, 5);
    std::vector<char*> pointers = bench::pointersOf(arguments);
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
