/*
 * Pool of libcurl easy handles shared under one mutex: take() reuses the most recently returned
 * idle handle or creates one after a one-time global init, and give() resets a handle and keeps it
 * only while fewer than IdleMax are idle.
 */
#include "curl-handles.h"

namespace t_transfer::http {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHandles::~CurlHandles()
{
    for (CURL* pCurl : idle) {
        curl_easy_cleanup(pCurl);
    }
}

CURL* CurlHandles::take()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!idle.empty()) {
            CURL* const pCurl = idle.back();
            idle.pop_back();
            return pCurl;
        }
    }
    // Outside the lock, so creating a handle does not hold up other threads.
    globalInit();
    return curl_easy_init();
}

void CurlHandles::give(CURL* pCurl)
{
    if (pCurl == nullptr) {
        return;
    }
    // Options point into the exchange that has ended: none may outlive it.
    curl_easy_reset(pCurl);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (idle.size() < IdleMax) {
            idle.push_back(pCurl);
            return;
        }
    }
    curl_easy_cleanup(pCurl);
}

}  // namespace t_transfer::http
