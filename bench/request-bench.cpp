// A small request through the request layer (digital gain configGet: a
// request of two members, a reply with an 8-byte record) against a bare
// libcurl POST of the same text to the same simulated board, with a fresh
// handle for every POST and with one handle kept alive.

#include "bench-board.h"
#include "comparison.h"
#include "json-app.h"
#include "quiet-stdout.h"
#include "rest/dg.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <string>

namespace bench {
namespace {

size_t collect(char* data, size_t size, size_t count, void* pUser)
{
    static_cast<std::string*>(pUser)->append(data, size * count);
    return size * count;
}

// A POST of `text` as a tuning client sends it.
struct BarePost {
    explicit BarePost(const std::string& text) : text(text)
    {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        headers = curl_slist_append(headers, "Expect:");
    }
    ~BarePost() { curl_slist_free_all(headers); }

    void setUp(CURL* pCurl, const std::string& url)
    {
        curl_easy_setopt(pCurl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(pCurl, CURLOPT_PROXY, "");
        curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDS, text.c_str());
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(text.size()));
        curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, 2000L);
    }

    bool perform(CURL* pCurl, benchmark::State& state)
    {
        reply.clear();
        const CURLcode code = curl_easy_perform(pCurl);
        if (code != CURLE_OK || reply.empty()) {
            state.SkipWithError(code != CURLE_OK ? curl_easy_strerror(code) : "empty reply");
            return false;
        }
        return true;
    }

    std::string text;
    std::string reply;
    curl_slist* headers = nullptr;
};

// The text the request layer sends for the request measured here.
const std::string& requestText()
{
    static const std::string text = [] {
        BenchBoard& board = BenchBoard::instance();
        QuietStdout quiet;
        rest::Dg::Config config{};
        rest::Dg().configGet(config);
        // The request layer sends the compact text of its document.
        return t_common::JsonApp::toString(board.server().lastExchange().request, "");
    }();
    return text;
}

void requestLayer(benchmark::State& state)
{
    BenchBoard::instance();
    QuietStdout quiet;
    rest::Dg::Config config{};
    for (auto _ : state) {
        rest::Dg().configGet(config);
        benchmark::DoNotOptimize(config);
    }
}

void curlFresh(benchmark::State& state)
{
    BarePost post(requestText());
    const std::string url = BenchBoard::instance().url("/");
    for (auto _ : state) {
        CURL* const pCurl = curl_easy_init();
        post.setUp(pCurl, url);
        const bool isDone = post.perform(pCurl, state);
        curl_easy_cleanup(pCurl);
        if (!isDone) {
            break;
        }
    }
}

void curlKeptAlive(benchmark::State& state)
{
    BarePost post(requestText());
    CURL* const pCurl = curl_easy_init();
    post.setUp(pCurl, BenchBoard::instance().url("/"));
    for (auto _ : state) {
        if (!post.perform(pCurl, state)) {
            break;
        }
    }
    curl_easy_cleanup(pCurl);
}

// One request through the request layer and one bare kept-alive POST in
// turn (which goes first alternates), each timed on its own: both see the
// machine as it is at that moment.
void paired(benchmark::State& state)
{
    BarePost post(requestText());
    CURL* const pCurl = curl_easy_init();
    post.setUp(pCurl, BenchBoard::instance().url("/"));
    QuietStdout quiet;
    rest::Dg::Config config{};
    PairedTimes times;
    const auto timed = [](double& wall, double& cpu, auto work) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpu();
        work();
        cpu += threadCpu() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto oursOnce = [&] { timed(times.ours, times.oursCpu, [&] { rest::Dg().configGet(config); }); };
    const auto peerOnce = [&] {
        bool isPeerDone = true;
        timed(times.peer, times.peerCpu, [&] { isPeerDone = post.perform(pCurl, state); });
        return isPeerDone;
    };
    inTurn(state, oursOnce, peerOnce);
    curl_easy_cleanup(pCurl);
    times.countersSet(state);
}

const int registered = [] {
    benchmark::RegisterBenchmark("request/small/lumidesk", requestLayer)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("request/small/curl-kept-alive", curlKeptAlive)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("request/small/curl-fresh", curlFresh)->UseRealTime()->Unit(benchmark::kMicrosecond);
    // Judged on wall time, the cost a user waits for; the CPU time of the
    // calling thread is shown beside it.
    Comparison::add({"request round trip, small", "request/small/lumidesk", "request/small/curl-kept-alive",
                     "libcurl POST, kept alive", 1.2, false});
    Comparison::add({"request round trip, small", "request/small/lumidesk", "request/small/curl-fresh",
                     "libcurl POST, fresh handle"});
    benchmark::RegisterBenchmark("request/small/paired", paired)->UseRealTime()->Unit(benchmark::kMicrosecond);
    Comparison paired{"request round trip, small, paired", "request/small/paired", "", "libcurl POST, kept alive",
                      1.2};
    paired.isPaired = true;
    Comparison::add(paired);
    return 0;
}();

}  // namespace
}  // namespace bench
