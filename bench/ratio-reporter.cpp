/*
 * Extends Google Benchmark's console report with a table of ratios. ReportRuns receives each
 * benchmark's runs and stores, per registered name, the times in seconds and the counters of the
 * run chosen to represent it. Finalize then walks every registered Comparison, looks up both of
 * its names in that store, and prints the wall and CPU ratios, plus a verdict when there is a
 * target.
 */
#include "ratio-reporter.h"

#include "comparison.h"

#include <cstdio>
#include <unistd.h>

namespace bench {

RatioReporter::RatioReporter() : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A failed run leaves no entry, so its comparison prints as not measured, or not at all.
        if (run.error_occurred) {
            continue;
        }
        // Among aggregates only the median is kept. Once a median is stored, later plain runs of
        // the same name no longer overwrite it, while a median does overwrite a plain run.
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !isMedian) {
            continue;
        }
        // The registered name, without suffixes such as "/real_time".
        Times& entry = times[run.run_name.function_name];
        if (entry.isMedian && !isMedian) {
            continue;
        }
        // The adjusted times are in the run's unit; dividing by its multiplier gives seconds, for
        // example 2.5 ms / 1000 = 0.0025.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        entry.real = run.GetAdjustedRealTime() / unit;
        entry.cpu = run.GetAdjustedCPUTime() / unit;
        entry.isMedian = isMedian;
        entry.counters.clear();
        for (const auto& [name, counter] : run.counters) {
            entry.counters[name] = counter.value;
        }
    }
}

void RatioReporter::Finalize()
{
    benchmark::ConsoleReporter::Finalize();
    std::FILE* const out = stdout;
    std::fflush(out);
    std::fprintf(out, "\nRatios: time of lumidesk / time of the peer in the same run (lower is better)\n");
    std::fprintf(out, "%-44s %-26s %7s %7s  %s\n", "measure", "peer", "wall", "cpu", "target");
    for (const Comparison& comparison : Comparison::all()) {
        const auto ours = times.find(comparison.ours);
        // A paired comparison takes both sides from the counters of its one benchmark, so both
        // lookups use its own name.
        const auto peer = times.find(comparison.isPaired ? comparison.ours : comparison.peer);
        if (ours == times.end() || peer == times.end()) {
            // Filtered out, or failed: say so only when a target was at stake.
            if (comparison.target > 0.0 && (ours != times.end() || peer != times.end())) {
                std::fprintf(out, "%-44s %-26s %7s %7s  not measured\n", comparison.title.c_str(),
                             comparison.peerName.c_str(), "-", "-");
            }
            continue;
        }
        double wall = ours->second.real / peer->second.real;
        double cpu = peer->second.cpu > 0.0 ? ours->second.cpu / peer->second.cpu : 0.0;
        if (comparison.isPaired) {
            const auto counter = [&ours](const char* name) {
                const auto found = ours->second.counters.find(name);
                return found == ours->second.counters.end() ? 0.0 : found->second;
            };
            // Paired ratios come from the counters ours and peer and their cpu variants; a missing
            // counter reads as 0, and a zero peer gives a ratio of 0.
            wall = counter("peer") > 0.0 ? counter("ours") / counter("peer") : 0.0;
            cpu = counter("peer.cpu") > 0.0 ? counter("ours.cpu") / counter("peer.cpu") : 0.0;
        }
        char cpuText[16] = "-";
        if (comparison.isCpuShown) {
            std::snprintf(cpuText, sizeof cpuText, "%.2f", cpu);
        }
        std::string verdict;
        if (comparison.target > 0.0) {
            // A side that is not judged counts as met: with target 1.2 and wall 1.15 the verdict
            // reads "<= 1.20 wall: met".
            const bool isWallMet = !comparison.isWallJudged || wall <= comparison.target;
            const bool isCpuMet = !comparison.isCpuJudged || cpu <= comparison.target;
            const char* judged = !comparison.isWallJudged ? "cpu" : comparison.isCpuJudged ? "wall and cpu" : "wall";
            char text[64];
            std::snprintf(text, sizeof text, "<= %.2f %s: %s", comparison.target, judged,
                          isWallMet && isCpuMet ? "met" : "MISSED");
            verdict = text;
        }
        std::fprintf(out, "%-44s %-26s %7.2f %7s  %s\n", comparison.title.c_str(), comparison.peerName.c_str(), wall,
                     cpuText, verdict.c_str());
    }
    std::fflush(out);
}

}  // namespace bench
