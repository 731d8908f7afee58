#pragma once

#include "curl-handles.h"
#include "http/http-client.h"

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <string>

namespace t_transfer::http {

// One HTTP exchange on a libcurl easy handle, run on the calling thread.
// The handle comes from `handles` and goes back there afterwards, so that
// its connection serves the next exchange. Set up for a tuning client: no
// proxy from the environment, no redirects, plain HTTP only, no
// "Expect: 100-continue", no signals.
class CurlEasy {
public:
    // Receives the body piece by piece; returns false to stop the transfer.
    using Sink = std::function<bool(const char* data, size_t size)>;

    // A GET until bodySet() makes it a POST; `method` names it in failures.
    CurlEasy(CurlHandles& handles, const std::string& method, const std::string& url);
    ~CurlEasy();

    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // The request body; `data` must outlive perform().
    CurlEasy& bodySet(const std::string& contentType, const char* data, size_t size);
    // The whole exchange's limit.
    CurlEasy& timeoutSet(int32_t seconds);
    // A connect time-out and an abort when no byte moves for a while.
    CurlEasy& guardSet(const Timing& timing);
    // Where the body goes; without a sink it is collected in `body`.
    CurlEasy& sinkSet(Sink sink);

    // Runs the exchange and returns the HTTP status. A failed exchange raises
    // std::runtime_error "HTTP <method> [<url>] failed: <reason>".
    long perform();

    // "HTTP <method> [<url>] failed: <reason>".
    std::string failure(const std::string& reason) const;

    std::string body;

private:
    static size_t write(char* data, size_t size, size_t count, void* pUser);
    static int progress(void* pUser, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                        curl_off_t uploadNow);

    CurlHandles& handles;
    CURL* pCurl = nullptr;
    curl_slist* pHeaders = nullptr;
    std::string method;
    std::string url;
    Sink sink;
    bool isSinkFailed = false;
    int32_t stallMs = 0;
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point lastMove;
    bool isStalled = false;
    char errors[CURL_ERROR_SIZE] = {};
};

}  // namespace t_transfer::http
