// Base64 of lumidesk against the plain table coder: 16 MB buffers (as a
// dewarp map travels) and records of a small and a large module.

#include "base64.h"
#include "comparison.h"
#include "plain-base64.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace bench {
namespace {

// Every coder is within this of the plain one, or better.
const double Target = 1.0 / 0.9;

// Fills `size` bytes from a shift-xor generator with a fixed seed, so every run codes the same
// data; each byte is the low eight bits of the state after three shift-xor steps.
std::string randomBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state);
    }
    return bytes;
}

// Made on the first call and kept for the run: 16u << 20 is 16,777,216 bytes, shared by every 16
// MB benchmark.
const std::string& buffer()
{
    static const std::string bytes = randomBytes(16u << 20);
    return bytes;
}

const std::string& bufferText()
{
    // Encoded once from buffer() and kept, so both decoders read the same text on every iteration.
    static const std::string text = t_common::Base64::encode(buffer().data(), static_cast<unsigned>(buffer().size()));
    return text;
}

const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Records as the request layer ships them: a small configuration and a
// lens-shading-sized table.
struct SmallRecord {
    double gains[4];
    int32_t mode;
    uint8_t flags[12];
};
// 4 doubles (32 bytes), an int32 (4) and 12 flag bytes give 48 with no padding; the assert stops
// the build if the layout changes the measured size.
static_assert(sizeof(SmallRecord) == 48);

struct LargeRecord {
    uint16_t table[4][17 * 17];
    uint16_t sectors[4][16];
};
// 4 x 289 uint16 (2312 bytes) plus 4 x 16 uint16 (128 bytes) is 2440.
static_assert(sizeof(LargeRecord) == 2440);

template <typename Record>
Record recordMade()
{
    Record record{};
    const std::string bytes = randomBytes(sizeof(Record));
    // Overwrites every byte of the value-initialised record with random bytes, so the coders see
    // no runs of zeros.
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
    return record;
}

using Body = std::function<void(benchmark::State&)>;

// Registers our benchmark and the plain coder's under one title.
void pairAdd(const std::string& title, const std::string& name, const Body& ours, const Body& plain,
             std::size_t bytes)
{
    // Each registered lambda copies `body` and `bytes`, because the std::function arguments are
    // temporaries that are gone when pairAdd returns; bytes processed is iterations times `bytes`,
    // so the report shows throughput.
    const auto registered = [bytes](const std::string& full, const Body& body) {
        benchmark::RegisterBenchmark(full.c_str(), [body, bytes](benchmark::State& state) {
            body(state);
            state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
        });
    };
    registered(name + "/lumidesk", ours);
    registered(name + "/plain", plain);
    // Target is 1/0.9, about 1.11: our time may be up to about 11% above the plain coder's, and
    // true judges CPU time as well.
    Comparison::add({title, name + "/lumidesk", name + "/plain", "plain table coder", Target, true});
}

template <typename Record>
void recordPairsAdd(const std::string& label)
{
    // One record and its text per Record type, made on the first call; the capture-less lambdas
    // below can use them because they are statics.
    static const Record record = recordMade<Record>();
    static const std::string text = t_common::Base64::encode(record);
    pairAdd(
        "Base64 encode, record template " + label, "base64/encode-record/" + label,
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(t_common::Base64::encode(record));
            }
        },
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(
                    PlainBase64::encode(reinterpret_cast<const unsigned char*>(&record), sizeof(Record)));
            }
        },
        sizeof(Record));
    pairAdd(
        "Base64 decode, record template " + label, "base64/decode-record/" + label,
        [](benchmark::State& state) {
            Record out{};
            for (auto _ : state) {
                t_common::Base64::decode(text, out);
                benchmark::DoNotOptimize(out);
            }
        },
        [](benchmark::State& state) {
            Record out{};
            for (auto _ : state) {
                const std::string bytes = PlainBase64::decode(text);
                // A text that does not decode to exactly sizeof(Record) bytes ends the benchmark
                // with an error instead of copying a wrong number of bytes.
                if (bytes.size() != sizeof(Record)) {
                    state.SkipWithError("wrong size");
                    break;
                }
                std::memcpy(static_cast<void*>(&out), bytes.data(), sizeof(Record));
                benchmark::DoNotOptimize(out);
            }
        },
        sizeof(Record));
}

const int registered = [] {
    // Calling buffer() here makes the 16 MB buffer while the benchmarks are registered, before
    // main runs.
    const std::size_t size = buffer().size();
    pairAdd(
        "Base64 encode, 16 MB buffer", "base64/encode/16MB",
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(
                    t_common::Base64::encode(bytesOf(buffer()), static_cast<unsigned>(buffer().size())));
            }
        },
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(PlainBase64::encode(bytesOf(buffer()), buffer().size()));
            }
        },
        size);
    pairAdd(
        "Base64 decode, 16 MB to a string", "base64/decode/16MB",
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(t_common::Base64::decode(bufferText()));
            }
        },
        [](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(PlainBase64::decode(bufferText()));
            }
        },
        size);
    pairAdd(
        "Base64 decode, 16 MB to a new buffer", "base64/decode-buffer/16MB",
        [](benchmark::State& state) {
            for (auto _ : state) {
                void* pBuffer = nullptr;
                unsigned len = 0;
                // decode hands back a buffer it allocated through pBuffer; freeing it on every
                // iteration keeps memory from growing with the iteration count.
                t_common::Base64::decode(bufferText(), &pBuffer, len);
                benchmark::DoNotOptimize(pBuffer);
                std::free(pBuffer);
            }
        },
        [](benchmark::State& state) {
            for (auto _ : state) {
                // Room for 3 bytes per 4 characters plus 2 spare, zeroed: a 24-character text gets
                // 18 + 2 = 20 bytes; a failed allocation throws as new would.
                auto* pBuffer = static_cast<unsigned char*>(std::calloc(bufferText().size() / 4 * 3 + 2, 1));
                if (pBuffer == nullptr) {
                    throw std::bad_alloc();
                }
                benchmark::DoNotOptimize(PlainBase64::decode(bufferText(), pBuffer));
                std::free(pBuffer);
            }
        },
        size);
    // The record pairs register after the buffer pairs, so their lines follow in the ratio table.
    recordPairsAdd<SmallRecord>("48B");
    recordPairsAdd<LargeRecord>("2440B");
    return 0;
}();

}  // namespace
}  // namespace bench
