#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// The peer of a JSON read: jsoncpp parses `text` once per iteration (the
// benchmark fails if it does not parse).
void jsoncppParseMeasured(benchmark::State& state, const std::string& text);

}  // namespace bench
