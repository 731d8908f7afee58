// A 200 MB board file downloaded through the transport against the curl
// command line tool (curl -o) from the same simulated board.

#include "bench-board.h"
#include "comparison.h"
#include "quiet-stdout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace bench {
namespace {

const char* const FileName = "bench-200MB.bin";
// 200u << 20 is 209,715,200 bytes; the checks below compare against this exact size.
const std::uintmax_t FileSize = 200u << 20;

// The board file, made once; returns the local folder downloads go to.
const fs::path& prepared()
{
    static const fs::path folder = [] {
        const fs::path file = BenchBoard::instance().server().root() / FileName;
        // Written only when the file is absent or of another size, so later runs reuse it.
        if (!fs::exists(file) || fs::file_size(file) != FileSize) {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            std::string block(1u << 20, '\0');
            // 200 blocks of 1,048,576 bytes; one byte in every 4096 is set from the block and
            // offset numbers, so the blocks differ.
            for (std::uintmax_t i = 0; i < FileSize / block.size(); ++i) {
                for (std::size_t k = 0; k < block.size(); k += 4096) {
                    block[k] = static_cast<char>(i + k);
                }
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        // Downloads land in a folder of their own under the server's root, created if absent.
        const fs::path local = BenchBoard::instance().server().root() / "bench-downloads";
        fs::create_directories(local);
        return local;
    }();
    return folder;
}

bool isDownloaded(benchmark::State& state, const fs::path& file)
{
    std::error_code error;
    // A file shorter than FileSize ends the benchmark with an error.
    if (fs::file_size(file, error) < FileSize) {
        state.SkipWithError("the file did not arrive whole");
        return false;
    }
    // Removing the file is not timed; the next iteration then writes a new copy.
    state.PauseTiming();
    fs::remove(file, error);
    state.ResumeTiming();
    return true;
}

void transportDownload(benchmark::State& state)
{
    const fs::path& folder = prepared();
    QuietStdout quiet;
    Json::Value jQuery;
    // The remote file name and the local folder the transport downloads into.
    jQuery["path"] = FileName;
    jQuery["path.local"] = folder.string();
    for (auto _ : state) {
        BenchBoard::instance().holder().fileDownload(jQuery);
        if (!isDownloaded(state, folder / FileName)) {
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

void curlCommand(benchmark::State& state)
{
    const fs::path& folder = prepared();
    const fs::path file = folder / FileName;
    // --fail turns an HTTP error into a nonzero exit, and --noproxy '*' keeps any proxy setting
    // away from the local board; both paths are single-quoted for the shell.
    const std::string command =
        "curl --silent --show-error --fail --noproxy '*' -o '" + file.string() + "' '" +
        BenchBoard::instance().url(std::string("/") + FileName) + "'";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0) {
            state.SkipWithError("curl failed or is not installed");
            break;
        }
        if (!isDownloaded(state, file)) {
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

const int registered = [] {
    // One download per repetition, timed on the wall clock, which is what the transfer takes for
    // the user.
    benchmark::RegisterBenchmark("download/200MB/lumidesk", transportDownload)
        ->UseRealTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("download/200MB/curl-command", curlCommand)
        ->UseRealTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // Target 0 sets no limit, CPU time is not judged, and it is not shown because curl runs as a
    // process of its own whose CPU time the benchmark thread cannot see.
    Comparison::add(
        {"download, 200 MB", "download/200MB/lumidesk", "download/200MB/curl-command", "curl -o", 0.0, false, false});
    return 0;
}();

}  // namespace
}  // namespace bench
