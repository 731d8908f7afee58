#include "http/http-client.h"

#include "curl-easy.h"
#include "curl-handles.h"
#include "exception.h"
#include "file-system.h"
#include "http/url-encoder.h"
#include "json-app.h"
#include "json-splitter.h"
#include "json-value-counter.h"
#include "shown-text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace t_transfer::http {

namespace {

const long StatusFailed = 400;

// A trace line on standard output. It is buffered as standard output is
// (by line on a terminal): a flush per trace costs a system call on every
// request, more than the rest of the trace.
void print(const std::string& text)
{
    std::cout << text;
}

// "/" followed by the request's "path" ("/" alone when it has none).
std::string requestPath(const Json::Value& jQuery)
{
    return "/" + jQuery["path"].asString();
}

std::string statusFailure(const CurlEasy& easy, long status)
{
    return easy.failure("status " + std::to_string(status));
}

// The trace line of a reply body: never more of it than the Transfer
// console would show, whatever the board sent.
void printReply(const std::string& url, const std::string& body)
{
    print("[" + url + "]" + " >>> " +
          t_common::ShownText::lines(body, t_common::BoardLimits::consoleTextBytes) + "\n");
}

// The reply of a request or upload is kept in memory: only so much of it.
void replyLimitSet(CurlEasy& easy, const Timing& timing)
{
    easy.bodyLimitSet(timing.replyBytes, "the reply", "nothing of it was used");
}

// The download's "size.max", when it has one; std::invalid_argument when
// it is not a number of bytes.
bool sizeMaxOf(const Json::Value& jQuery, const std::string& path, uint64_t& sizeMax)
{
    const Json::Value& jSizeMax = jQuery["size.max"];
    if (jSizeMax.isNull()) {
        return false;
    }
    if (!jSizeMax.isUInt64()) {
        throw std::invalid_argument("Download of [" + path + "] failed: \"size.max\" is no number of bytes");
    }
    sizeMax = jSizeMax.asUInt64();
    return true;
}

// The download's "time.max" in ms, when it has one; std::invalid_argument
// when it is not a positive number of ms.
bool timeMaxOf(const Json::Value& jQuery, const std::string& path, long& timeMax)
{
    const Json::Value& jTimeMax = jQuery["time.max"];
    if (jTimeMax.isNull()) {
        return false;
    }
    if (!jTimeMax.isInt64() || jTimeMax.asInt64() <= 0 || jTimeMax.asInt64() > std::numeric_limits<long>::max()) {
        throw std::invalid_argument("Download of [" + path + "] failed: \"time.max\" is no number of ms");
    }
    timeMax = long(jTimeMax.asInt64());
    return true;
}

// A request document POSTed as compact JSON to its path, traced on
// standard output; the reply is in `easy.body`.
struct Posted {
    Posted(CurlHandles& handles, const std::string& origin, const Json::Value& jQuery, int32_t timeout,
           const Timing& timing)
        : url(origin + UrlEncoder::path(requestPath(jQuery))), text(t_common::JsonApp::toString(jQuery, "")),
          easy(handles, "POST", url)
    {
        print("[" + url + "]" + " <<< " + text + "\n");
        easy.bodySet("application/json", text.data(), text.size());
        replyLimitSet(easy, timing);
        if (timeout > 0) {
            easy.timeoutSet(timeout);
        } else {
            // No whole-exchange limit: at least do not wait forever.
            easy.guardSet(timing);
        }
        status = easy.perform();
        valuesCheck(timing.replyValues);
    }

    // A reply of more values than `most` would cost the parser seconds and
    // gigabytes even within the byte limit: it is refused unparsed.
    void valuesCheck(size_t most) const
    {
        if (t_common::JsonValueCounter::count(easy.body, most) > most) {
            throw t_common::BoardLimits::Exceeded(easy.failure(t_common::BoardLimits::refusal(
                "the reply", std::to_string(most) + " values", "nothing of it was used")));
        }
    }

    // The reply document of one text of the body. Under a failed status only
    // a JSON document other than null is a reply: anything else fails with
    // the status.
    Json::Value reply(const std::string& document) const
    {
        const bool isFailed = status >= StatusFailed;
        Json::Value jReply;
        try {
            jReply = t_common::JsonApp::fromString(document);
        } catch (const t_common::LogicError&) {
            if (isFailed) {
                throw std::runtime_error(statusFailure(easy, status));
            }
            throw;
        }
        if (isFailed && jReply.isNull()) {
            throw std::runtime_error(statusFailure(easy, status));
        }
        return jReply;
    }

    std::string url;
    std::string text;
    CurlEasy easy;
    long status = 0;
};

std::string systemError(int error)
{
    return std::strerror(error);
}

// A new file next to where the download goes, renamed into place only once
// the whole body has arrived.
class PartFile {
public:
    PartFile(const std::string& folder, const std::string& target) : target(target)
    {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            name = folder + "/.download-" + std::to_string(getpid()) + "-" + std::to_string(random());
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd < 0) {
            error = systemError(errno);
            // The last name tried is not ours: never remove it.
            name.clear();
        }
    }

    ~PartFile()
    {
        if (fd >= 0) {
            close(fd);
        }
        if (!isKept && !name.empty()) {
            unlink(name.c_str());
        }
    }

    bool isOpen() const { return fd >= 0; }

    bool write(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t written = ::write(fd, data, size);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                error = systemError(errno);
                return false;
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    // Closes the file and moves it to the target; false with `error` set
    // when either step fails.
    bool keep()
    {
        const int result = close(fd);
        fd = -1;
        if (result != 0) {
            error = systemError(errno);
            return false;
        }
        if (rename(name.c_str(), target.c_str()) != 0) {
            error = systemError(errno);
            return false;
        }
        isKept = true;
        return true;
    }

    std::string error;

private:
    std::string target;
    std::string name;
    int fd = -1;
    bool isKept = false;
};

// The whole content of a local file; raises when it cannot be read.
std::string fileRead(const std::string& path)
{
    const auto failure = [&path](int error) {
        return std::runtime_error("Upload of [" + path + "] failed: the file cannot be read (" + systemError(error) +
                                  ")");
    };
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw failure(errno);
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            close(fd);
            throw failure(error);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(count));
    }
    close(fd);
    return content;
}

}  // namespace

Client::Client(Json::Value& configuration, const Timing& timing)
    : abstract::Client(configuration), ip(configuration["ip"].asString()), port(configuration["port"].asString()),
      timing(timing), handles(std::make_unique<CurlHandles>())
{
}

Client::~Client() = default;

Client& Client::configGet(Json::Value& jConfig)
{
    jConfig["ip"] = ip;
    jConfig["port"] = port;
    return *this;
}

Client& Client::configSet(const Json::Value& jConfig)
{
    ip = jConfig["ip"].asString();
    port = jConfig["port"].asString();
    return *this;
}

Client& Client::request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout)
{
    Posted posted(*handles, UrlEncoder::origin(ip, port), jQuery, timeout, timing);
    jResponse = posted.reply(posted.easy.body);
    printReply(posted.url, posted.easy.body);
    return *this;
}

Client& Client::request(const Json::Value& jQuery, const std::function<void(Json::Value)>& fComplete,
                        int32_t timeout)
{
    Posted posted(*handles, UrlEncoder::origin(ip, port), jQuery, timeout, timing);
    const std::string& body = posted.easy.body;

    std::string rest;
    std::vector<std::string> documents = JsonSplitter::split(body, rest);
    if (!rest.empty()) {
        documents.push_back(rest);
    }
    // Each document is handed on and logged on its own: a reply of
    // thousands of them is refused whole, before any is.
    if (documents.size() > timing.replyDocuments) {
        throw t_common::BoardLimits::Exceeded(posted.easy.failure(t_common::BoardLimits::refusal(
            "the reply", std::to_string(timing.replyDocuments) + " documents", "nothing of it was used")));
    }
    if (!body.empty()) {
        printReply(posted.url, body);
    }
    const bool isFailed = posted.status >= StatusFailed;
    if (documents.empty() && (!body.empty() || isFailed)) {
        // Blanks only fail as JSON text, and no body under a failed status
        // fails with the status, as in the blocking form.
        documents.push_back(body);
    }

    if (isFailed) {
        // Every document is checked before the first one is handed on.
        std::vector<Json::Value> replies;
        for (const auto& document : documents) {
            replies.push_back(posted.reply(document));
        }
        for (const auto& jReply : replies) {
            fComplete(jReply);
        }
        return *this;
    }
    for (const auto& document : documents) {
        fComplete(posted.reply(document));
    }
    return *this;
}

Client& Client::fileDownload(const Json::Value& jQuery)
{
    const std::string path = jQuery["path"].asString();
    const std::string url = UrlEncoder::origin(ip, port) + UrlEncoder::path("/" + path);
    print(url + "\n");

    const std::string name = t_common::FileSystem::filenameGetFromPath(path);
    if (!isFilename(name)) {
        throw std::invalid_argument("Download of [" + path + "] failed: the path names no file");
    }
    uint64_t sizeMax = 0;
    const bool isSizeLimited = sizeMaxOf(jQuery, path, sizeMax);
    long timeMax = 0;
    const bool isTimeLimited = timeMaxOf(jQuery, path, timeMax);
    const std::string localPath = jQuery["path.local"].asString();
    const std::string filename = localPath.empty() ? name : localPath + "/" + name;
    print("Saving to: " + filename + "\n");

    PartFile file(localPath.empty() ? "." : localPath, filename);
    if (!file.isOpen()) {
        throw std::runtime_error("Download to [" + filename + "] failed: the file cannot be created (" + file.error +
                                 ")");
    }

    CurlEasy easy(*handles, "GET", url);
    easy.guardSet(timing);
    if (isSizeLimited) {
        easy.bodyLimitSet(sizeMax, "the file", "nothing was saved");
    }
    if (isTimeLimited) {
        easy.totalLimitSet(timeMax, "the download", "nothing was saved");
    }
    easy.sinkSet([&file](const char* data, size_t size) { return file.write(data, size); });
    long status = 0;
    try {
        status = easy.perform();
    } catch (const std::runtime_error& error) {
        if (!file.error.empty()) {
            throw std::runtime_error("Download to [" + filename + "] failed: the file cannot be written (" +
                                     file.error + ")");
        }
        throw;
    }
    if (status >= StatusFailed) {
        throw std::runtime_error(statusFailure(easy, status));
    }
    if (!file.keep()) {
        throw std::runtime_error("Download to [" + filename + "] failed: the file cannot be written (" + file.error +
                                 ")");
    }
    return *this;
}

Client& Client::fileUpload(const Json::Value& jQuery)
{
    const std::string path = jQuery["path"].asString();
    const std::string remotePath = jQuery["path.remote"].asString();
    const std::string url = UrlEncoder::origin(ip, port) + "/upload?path=" + UrlEncoder::queryValue(remotePath) +
                            "&filename=" + UrlEncoder::queryValue(t_common::FileSystem::filenameGetFromPath(path));
    print(url + "\n");
    print("Loading from: " + path + "\n");

    const std::string content = fileRead(path);

    CurlEasy easy(*handles, "POST", url);
    easy.bodySet("x-application/octet-stream", content.data(), content.size());
    easy.guardSet(timing);
    replyLimitSet(easy, timing);
    const long status = easy.perform();
    if (status >= StatusFailed) {
        throw std::runtime_error(statusFailure(easy, status));
    }
    return *this;
}

std::string Client::filenameGetFromUrl(const std::string& url)
{
    std::string path = url;
    const auto scheme = path.find("://");
    if (scheme != std::string::npos) {
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    path = path.substr(0, path.find_first_of("?#"));
    const std::string name = t_common::FileSystem::filenameGetFromPath(path);
    return name.empty() ? "index.html" : name;
}

bool Client::isFilename(const std::string& name)
{
    const std::string separators("/\0", 2);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(separators) == std::string::npos;
}

}  // namespace t_transfer::http
