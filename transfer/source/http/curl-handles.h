#pragma once

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace t_transfer::http {

// libcurl easy handles kept between exchanges. A handle keeps the
// connections it has opened, so an exchange on a handle taken from here goes
// over an open connection to the same server when there is one; libcurl
// opens a new one when the server has closed it in the meantime. Any number
// of threads may take handles at the same time: each exchange has one of
// its own. Ending the object closes every connection of its idle handles.
class CurlHandles {
public:
    CurlHandles() = default;
    ~CurlHandles();

    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;

    // An idle handle with every option at its default, or a new one;
    // nullptr when libcurl has none to give.
    CURL* take();
    // Hands a handle back after its exchange, whatever came of it.
    void give(CURL* pCurl);

private:
    // More idle handles than this are cleaned up when they come back.
    static constexpr size_t IdleMax = 4;

    std::mutex mutex;
    std::vector<CURL*> idle;
};

}  // namespace t_transfer::http
