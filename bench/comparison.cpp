/*
 * Keeps the registry of ratio-table lines and the helpers of paired measures: summed times turned
 * into per-iteration counters, the thread's CPU clock, and a loop that runs both sides once per
 * iteration in alternating order.
 */
#include "comparison.h"

#include <ctime>

namespace bench {

std::vector<Comparison>& Comparison::all()
{
    // A function-local static exists before its first use, so benchmark files can call add() from
    // their own static initialisers in any order.
    static std::vector<Comparison> comparisons;
    return comparisons;
}

int Comparison::add(Comparison comparison)
{
    all().push_back(std::move(comparison));
    // The returned count lets a file write "const int x = Comparison::add(...)".
    return static_cast<int>(all().size());
}

void PairedTimes::countersSet(benchmark::State& state) const
{
    const double count = static_cast<double>(state.iterations());
    // With zero iterations no counters are set, which avoids dividing by zero.
    if (count > 0) {
        state.counters["ours"] = ours / count;
        state.counters["peer"] = peer / count;
        state.counters["ours.cpu"] = oursCpu / count;
        state.counters["peer.cpu"] = peerCpu / count;
    }
}

double threadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds plus nanoseconds scaled: tv_sec 2 and tv_nsec 500000000 give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void inTurn(benchmark::State& state, const std::function<void()>& ours, const std::function<bool()>& peer)
{
    bool isOursFirst = true;
    for (auto _ : state) {
        bool isPeerDone = true;
        if (isOursFirst) {
            ours();
            isPeerDone = peer();
        } else {
            isPeerDone = peer();
            ours();
        }
        // The order flips each iteration: ours then peer, then peer then ours.
        isOursFirst = !isOursFirst;
        // Checked after both sides have run, so the iteration that failed is still complete.
        if (!isPeerDone) {
            break;
        }
    }
}

}  // namespace bench
