#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One line of the ratio table: a measure of lumidesk against the same work
// done by a peer, both benchmarks of the same run.
struct Comparison {
    std::string title;
    // Names of the two benchmarks as registered.
    std::string ours;
    std::string peer;
    std::string peerName;
    // The largest acceptable ratio of our time to the peer's (0: none), and
    // whether it is judged on CPU time as well as on wall time.
    double target = 0.0;
    bool isCpuJudged = false;
    // False when the peer's work is not done on the benchmark's thread (a
    // program of its own), so that its CPU time is not measured.
    bool isCpuShown = true;
    // A paired measure: `ours` is one benchmark that does our work and the
    // peer's in turn, and reports their times per iteration in the counters
    // "ours", "peer" (wall) and "ours.cpu", "peer.cpu" (CPU of the thread);
    // `peer` is then unused. Pairing keeps the ratio meaningful on a
    // machine whose speed drifts while the suite runs.
    bool isPaired = false;
    // False when the target is on CPU time alone (isCpuJudged), wall time
    // being shown beside it.
    bool isWallJudged = true;

    // Every comparison registered so far, in order of registration.
    static std::vector<Comparison>& all();
    // Registers a comparison; returns a value to initialise a static with,
    // so that a benchmark file can register its own.
    static int add(Comparison comparison);
};

// What a paired measure adds up over its iterations, in seconds: our time
// and the peer's, wall and CPU.
struct PairedTimes {
    double ours = 0.0;
    double peer = 0.0;
    double oursCpu = 0.0;
    double peerCpu = 0.0;

    // The counters "ours", "peer", "ours.cpu" and "peer.cpu" of `state`, per
    // iteration, which the ratio table reads.
    void countersSet(benchmark::State& state) const;
};

// The calling thread's CPU time in seconds.
double threadCpu();

// The iterations of a paired measure: `ours` and `peer` once each, in turn
// (which goes first alternates), so that both see the machine as it is at
// that moment. Ends early when `peer` says it cannot go on.
void inTurn(benchmark::State& state, const std::function<void()>& ours, const std::function<bool()>& peer);

}  // namespace bench
