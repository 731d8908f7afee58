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
    // The whole exchange's limit for what a board sends (a download): an
    // exchange that goes beyond it fails with
    // t_common::BoardLimits::TimeExceeded, "<what> exceeds <limit>, the most
    // that lumidesk accepts from a board; <consequence>". Kept with
    // guardSet() only, within about a second of the limit.
    CurlEasy& totalLimitSet(long ms, const std::string& what, const std::string& consequence);
    // A connect time-out, an abort when no byte moves for a while and the
    // low-speed limit of `timing`.
    CurlEasy& guardSet(const Timing& timing);
    // The most bytes the body may have: a longer one stops the transfer as
    // soon as its length is announced or its bytes pass the limit, before
    // they reach `body` or the sink. The failure reads "<what> exceeds
    // <limit>, the most that lumidesk accepts from a board; <consequence>".
    CurlEasy& bodyLimitSet(uint64_t bytes, const std::string& what, const std::string& consequence);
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
    static int connected(void* pUser, char* primaryIp, char* localIp, int primaryPort, int localPort);
    // Whether `length` more bytes keep the body within its limit.
    bool isWithinLimit(size_t length) const;
    std::string tooLarge() const;
    std::string tooSlow() const;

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
    std::chrono::steady_clock::time_point started;
    long totalMs = 0;
    bool isOvertime = false;
    std::string totalWhat;
    std::string totalConsequence;
    bool isStalled = false;
    // The low-speed limit is set and no whole-exchange limit: a time-out
    // once connected can only be the low-speed limit.
    bool isSpeedGuarded = false;
    bool isTimeLimited = false;
    long lowSpeedBytesPerSecond = 0;
    long lowSpeedSeconds = 0;
    // Set once the connection stands (new or reused) and the request goes.
    bool isConnected = false;
    bool isBodyLimited = false;
    uint64_t bodyMax = 0;
    uint64_t received = 0;
    bool isTooLarge = false;
    std::string bodyWhat;
    std::string bodyConsequence;
    char errors[CURL_ERROR_SIZE] = {};
};

}  // namespace t_transfer::http
