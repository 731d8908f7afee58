#include "curl-easy.h"

#include <stdexcept>

namespace t_transfer::http {

CurlEasy::CurlEasy(CurlHandles& handles, const std::string& method, const std::string& url)
    : handles(handles), method(method), url(url)
{
    pCurl = handles.take();
    if (pCurl == nullptr) {
        throw std::runtime_error(failure("no transfer handle"));
    }
    curl_easy_setopt(pCurl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(pCurl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_PROXY, "");
    curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(pCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &CurlEasy::write);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(pCurl, CURLOPT_HTTPGET, 1L);
    pHeaders = curl_slist_append(pHeaders, "Expect:");
}

CurlEasy::~CurlEasy()
{
    handles.give(pCurl);
    curl_slist_free_all(pHeaders);
}

CurlEasy& CurlEasy::bodySet(const std::string& contentType, const char* data, size_t size)
{
    pHeaders = curl_slist_append(pHeaders, ("Content-Type: " + contentType).c_str());
    curl_easy_setopt(pCurl, CURLOPT_POST, 1L);
    curl_easy_setopt(pCurl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(pCurl, CURLOPT_POSTFIELDS, size == 0 ? "" : data);
    return *this;
}

CurlEasy& CurlEasy::timeoutSet(int32_t seconds)
{
    curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds) * 1000L);
    return *this;
}

CurlEasy& CurlEasy::guardSet(const Timing& timing)
{
    curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timing.connectMs));
    stallMs = timing.stallMs;
    curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, &CurlEasy::progress);
    curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);
    return *this;
}

CurlEasy& CurlEasy::sinkSet(Sink sink)
{
    this->sink = std::move(sink);
    return *this;
}

long CurlEasy::perform()
{
    if (pHeaders == nullptr) {
        throw std::runtime_error(failure("out of memory"));
    }
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
    lastMove = std::chrono::steady_clock::now();

    const CURLcode code = curl_easy_perform(pCurl);
    if (code != CURLE_OK) {
        std::string reason = curl_easy_strerror(code);
        if (isStalled) {
            reason = "no data moved for " + std::to_string(stallMs) + " ms";
        } else if (isSinkFailed) {
            reason = "the received data could not be stored";
        } else if (errors[0] != '\0') {
            reason += std::string(" (") + errors + ")";
        }
        throw std::runtime_error(failure(reason));
    }

    long status = 0;
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::string CurlEasy::failure(const std::string& reason) const
{
    return "HTTP " + method + " [" + url + "] failed: " + reason;
}

size_t CurlEasy::write(char* data, size_t size, size_t count, void* pUser)
{
    auto& self = *static_cast<CurlEasy*>(pUser);
    const size_t length = size * count;
    if (!self.sink) {
        self.body.append(data, length);
        return length;
    }
    if (!self.sink(data, length)) {
        self.isSinkFailed = true;
        return 0;
    }
    return length;
}

int CurlEasy::progress(void* pUser, curl_off_t, curl_off_t downloadNow, curl_off_t, curl_off_t uploadNow)
{
    auto& self = *static_cast<CurlEasy*>(pUser);
    const auto now = std::chrono::steady_clock::now();
    const curl_off_t moved = downloadNow + uploadNow;
    if (moved != self.moved) {
        self.moved = moved;
        self.lastMove = now;
        return 0;
    }
    if (now - self.lastMove > std::chrono::milliseconds(self.stallMs)) {
        self.isStalled = true;
        return 1;
    }
    return 0;
}

}  // namespace t_transfer::http
