#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report of Google Benchmark, followed by the table of every
// registered Comparison: the ratio of our time to the peer's, on the medians
// of the repetitions (on the one run when there is no repetition).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Times {
        double real = 0.0;  // seconds per iteration
        double cpu = 0.0;
        bool isMedian = false;
        std::map<std::string, double> counters;
    };

    std::map<std::string, Times> times;
};

}  // namespace bench
