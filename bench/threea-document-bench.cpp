// The 3A document as the 3A Config page reads and shows it: the worst
// document within the limits of what lumidesk accepts from a board, an
// object of as many keys as the value limit allows that fills the size
// limit, counted, read strictly and bound to the tree's model (which builds
// the rows in sight). Against jsoncpp parsing the same text.

#include "comparison.h"
#include "jsoncpp-parse.h"

#include "board-limits.h"
#include "control/json-model.h"
#include "json-reader.h"
#include "json-value-counter.h"
#include "json-value.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace bench {
namespace {

using t_common::BoardLimits;

// One object of documentValues - 1 members (with the object itself, as
// many values as the limit), its keys made long enough to fill the size
// limit, each beginning with the same letters, as the board's long names do.
const std::string& worstDocument()
{
    static const std::string text = [] {
        const size_t members = BoardLimits::documentValues - 1;
        const size_t keyLength = BoardLimits::documentBytes / members - 16;
        const std::string prefix(keyLength - 7, 'k');
        std::string made = "{";
        made.reserve(BoardLimits::documentBytes);
        char number[32];
        for (size_t i = 0; i < members; ++i) {
            // Keys in an order other than the sorted one.
            std::snprintf(number, sizeof(number), "%07zu", (i * 7919) % members);
            made += (i ? ", \"" : "\"") + prefix + number + "\": " + std::to_string(i % 4096);
        }
        return made + "}";
    }();
    return text;
}

void threeARead(benchmark::State& state)
{
    const std::string& text = worstDocument();
    for (auto _ : state) {
        if (t_common::JsonValueCounter::count(std::string_view(text), BoardLimits::documentValues) >
            BoardLimits::documentValues) {
            state.SkipWithError("the document is beyond the value limit");
            break;
        }
        t_json::Value document;
        t_json::Reader reader;
        reader.depthMaxSet(size_t(BoardLimits::nestingDepth)).valuesMaxSet(BoardLimits::documentValues).strictSet(true);
        reader.parse(text.data(), text.data() + text.size(), document);
        JsonModel model(&document, false);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void jsoncppRead(benchmark::State& state)
{
    jsoncppParseMeasured(state, worstDocument());
}

const int registered = [] {
    const std::string name = "3a-document/worst-within-limits";
    benchmark::RegisterBenchmark((name + "/lumidesk").c_str(), threeARead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/jsoncpp").c_str(), jsoncppRead)->Unit(benchmark::kMillisecond);
    Comparison::add({"3A document, the worst within the limits, read and shown", name + "/lumidesk",
                     name + "/jsoncpp", "jsoncpp"});
    return 0;
}();

}  // namespace
}  // namespace bench
