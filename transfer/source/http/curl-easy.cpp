#include "curl-easy.h"

#include "board-limits.h"

#include <algorithm>
#include <limits>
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
    isTimeLimited = seconds > 0;
    return *this;
}

CurlEasy& CurlEasy::totalLimitSet(long ms, const std::string& what, const std::string& consequence)
{
    // Kept by the progress function (guardSet), which tells this limit
    // from the others for certain.
    totalMs = ms;
    totalWhat = what;
    totalConsequence = consequence;
    return *this;
}

CurlEasy& CurlEasy::guardSet(const Timing& timing)
{
    curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timing.connectMs));
    stallMs = timing.stallMs;
    curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, &CurlEasy::progress);
    curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);
    // The stall guard above catches silence; this catches a board that
    // sends a byte now and then and would hold the caller for as long.
    if (timing.lowSpeedBytesPerSecond > 0 && timing.lowSpeedSeconds > 0) {
        isSpeedGuarded = true;
        lowSpeedBytesPerSecond = timing.lowSpeedBytesPerSecond;
        lowSpeedSeconds = timing.lowSpeedSeconds;
        curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond);
        curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
        // libcurl ends both a connect that takes too long and a transfer
        // that is too slow with the same time-out code: what tells them
        // apart is whether the connection came to stand.
        curl_easy_setopt(pCurl, CURLOPT_PREREQFUNCTION, &CurlEasy::connected);
        curl_easy_setopt(pCurl, CURLOPT_PREREQDATA, this);
    }
    return *this;
}

CurlEasy& CurlEasy::bodyLimitSet(uint64_t bytes, const std::string& what, const std::string& consequence)
{
    isBodyLimited = true;
    bodyMax = bytes;
    bodyWhat = what;
    bodyConsequence = consequence;
    // A length announced beyond the limit ends the transfer before its
    // first byte (0 means no limit to libcurl: the count below does it).
    if (bytes > 0 && bytes <= static_cast<uint64_t>(std::numeric_limits<curl_off_t>::max())) {
        curl_easy_setopt(pCurl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
    }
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
    started = lastMove;

    const CURLcode code = curl_easy_perform(pCurl);
    if (code != CURLE_OK) {
        std::string reason = curl_easy_strerror(code);
        if (isTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            throw t_common::BoardLimits::Exceeded(failure(tooLarge()));
        }
        if (isOvertime) {
            throw t_common::BoardLimits::TimeExceeded(failure(t_common::BoardLimits::refusal(
                totalWhat, t_common::BoardLimits::millisecondsText(totalMs), totalConsequence)));
        }
        if (isStalled) {
            reason = "no data moved for " + std::to_string(stallMs) + " ms";
        } else if (code == CURLE_OPERATION_TIMEDOUT && isSpeedGuarded && isConnected && !isTimeLimited) {
            reason = tooSlow();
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

std::string CurlEasy::tooLarge() const
{
    // libcurl refuses an announced length before it keeps it: the message
    // names the limit only.
    return t_common::BoardLimits::refusal(bodyWhat, t_common::BoardLimits::bytesText(bodyMax), bodyConsequence);
}

std::string CurlEasy::tooSlow() const
{
    return "the board is too slow: less than " +
           t_common::BoardLimits::bytesText(static_cast<size_t>(lowSpeedBytesPerSecond)) + "/s for " +
           std::to_string(lowSpeedSeconds) + " s";
}

bool CurlEasy::isWithinLimit(size_t length) const
{
    return !isBodyLimited || (received <= bodyMax && length <= bodyMax - received);
}

size_t CurlEasy::write(char* data, size_t size, size_t count, void* pUser)
{
    auto& self = *static_cast<CurlEasy*>(pUser);
    const size_t length = size * count;
    if (!self.isWithinLimit(length)) {
        // Not a byte of what goes beyond the limit is kept.
        self.isTooLarge = true;
        return 0;
    }
    self.received += length;
    if (!self.sink) {
        if (self.body.empty() && self.isBodyLimited) {
            // A body collected in doublings would take up to twice its
            // size; an announced length (within the limit) is taken at once.
            curl_off_t announced = -1;
            if (curl_easy_getinfo(self.pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
                announced > 0) {
                self.body.reserve(static_cast<size_t>(std::min<uint64_t>(announced, self.bodyMax)));
            }
        }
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
    if (self.totalMs > 0 && now - self.started >= std::chrono::milliseconds(self.totalMs)) {
        self.isOvertime = true;
        return 1;
    }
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

int CurlEasy::connected(void* pUser, char*, char*, int, int)
{
    static_cast<CurlEasy*>(pUser)->isConnected = true;
    return CURL_PREREQFUNC_OK;
}

}  // namespace t_transfer::http
