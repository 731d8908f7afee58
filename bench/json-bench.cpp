// libjvalue's reader and writer against jsoncpp, on documents of 1 MB and
// 20 MB shaped like the tuning configurations they hold.

#include "comparison.h"
#include "jsoncpp-parse.h"
#include "json-reader.h"
#include "json-value.h"
#include "json-writer.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace bench {
namespace {

// Standard JSON without escapes, which both libraries read alike: module
// entries with flags, numbers, tables and curves, until `size` is reached.
std::string documentMade(std::size_t size)
{
    // Builds standard JSON by appending whole module entries until the length reaches `size`, so
    // the result overshoots by at most one entry plus the closing brackets.
    std::string text = "{\"version\": \"1.0\", \"modules\": [";
    for (int i = 0; text.size() < size; ++i) {
        if (i > 0) {
            text += ", ";
        }
        // Every third module (i = 0, 3, 6, …) has enable false; gain rises in steps of 1/64, so i
        // = 32 gives 1.500000, since std::to_string prints six decimals.
        text += "{\"name\": \"module-" + std::to_string(i) + "\", \"enable\": " + (i % 3 ? "true" : "false") +
                ", \"id\": " + std::to_string(40000 + i) + ", \"offset\": " + std::to_string(-i) +
                ", \"gain\": " + std::to_string(1.0 + i % 100 / 64.0) + ", \"table\": [";
        for (int k = 0; k < 16; ++k) {
            // Sixteen integers below 4096; for i = 1 and k = 2 the entry is (31 + 14) % 4096 = 45.
            text += (k ? ", " : "") + std::to_string((i * 31 + k * 7) % 4096);
        }
        text += "], \"curve\": [";
        for (int k = 0; k < 8; ++k) {
            // Eight decimals, k / 8 plus one hundredth for each unit of i % 10.
            text += (k ? ", " : "") + std::to_string(k * 0.125 + i % 10 * 0.01);
        }
        text += "], \"limits\": {\"min\": 0, \"max\": 255, \"unit\": \"dB\", \"note\": null}}";
    }
    return text + "]}";
}

const std::string& document(std::size_t size)
{
    // Each size is built once, on first use, so no benchmark times the generation; operator[]
    // inserts an empty string, which the check below fills.
    static std::map<std::size_t, std::string> documents;
    auto& text = documents[size];
    if (text.empty()) {
        text = documentMade(size);
    }
    return text;
}

std::unique_ptr<Json::CharReader> jsoncppReader()
{
    // A reader with the builder's default settings, owned by the returned pointer.
    return std::unique_ptr<Json::CharReader>(Json::CharReaderBuilder().newCharReader());
}

std::unique_ptr<Json::StreamWriter> jsoncppWriter()
{
    Json::StreamWriterBuilder builder;
    // Two spaces, the same indentation libjvalue's writer is given, so both libraries produce
    // comparable indented text.
    builder["indentation"] = "  ";
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

void jvalueParse(benchmark::State& state, std::size_t size)
{
    const std::string& text = document(size);
    for (auto _ : state) {
        // A fresh value each iteration, so the time covers building the whole tree.
        t_json::Value value;
        t_json::Reader().parse(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
    // Throughput counts the input text per iteration: 100 iterations of the 1 MB document give 100
    // × 1048576 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void jsoncppParse(benchmark::State& state, std::size_t size)
{
    jsoncppParseMeasured(state, document(size));
}

void jvalueWrite(benchmark::State& state, std::size_t size)
{
    const std::string& text = document(size);
    t_json::Value value;
    // Parsed once, outside the loop, so only writing is timed.
    t_json::Reader().parse(text.data(), text.data() + text.size(), value);
    for (auto _ : state) {
        std::ostringstream out;
        t_json::Writer(out, "  ").writeValue(value);
        benchmark::DoNotOptimize(out.str().size());
    }
    // Counted on the input document rather than the written text, so the write and parse figures
    // share one basis.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void jsoncppWrite(benchmark::State& state, std::size_t size)
{
    const std::string& text = document(size);
    Json::Value value;
    std::string errors;
    jsoncppReader()->parse(text.data(), text.data() + text.size(), &value, &errors);
    // The writer is built once, outside the timed loop.
    const auto writer = jsoncppWriter();
    for (auto _ : state) {
        std::ostringstream out;
        writer->write(value, &out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

const int registered = [] {
    // 1u << 20 is 1048576 bytes and 20u << 20 is 20971520; the names come out as
    // json/parse/1MB/libjvalue and so on.
    for (const auto& [label, size] : {std::pair<const char*, std::size_t>{"1MB", 1u << 20}, {"20MB", 20u << 20}}) {
        const std::string name = label;
        const std::string parse = "json/parse/" + name;
        const std::string write = "json/write/" + name;
        benchmark::RegisterBenchmark((parse + "/libjvalue").c_str(), jvalueParse, size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((parse + "/jsoncpp").c_str(), jsoncppParse, size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((write + "/libjvalue").c_str(), jvalueWrite, size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((write + "/jsoncpp").c_str(), jsoncppWrite, size)->Unit(benchmark::kMillisecond);
        // Pairs each libjvalue benchmark with its jsoncpp peer by the registered names, which the
        // ratio table looks up.
        Comparison::add({"libjvalue parse, " + name, parse + "/libjvalue", parse + "/jsoncpp", "jsoncpp"});
        Comparison::add({"libjvalue write (indented), " + name, write + "/libjvalue", write + "/jsoncpp", "jsoncpp"});
    }
    return 0;
}();

}  // namespace

void jsoncppParseMeasured(benchmark::State& state, const std::string& text)
{
    // The reader is made once, outside the loop, so only parsing is timed.
    const auto reader = jsoncppReader();
    for (auto _ : state) {
        Json::Value value;
        std::string errors;
        // On a parse failure the benchmark is marked failed with jsoncpp's message, and the loop
        // ends.
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
            state.SkipWithError(errors.c_str());
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace bench
