/*
 * Records every request and answers it from state under one mutex, shared by the test thread and
 * the server's threads. serve() copies the httplib request into an HttpRecord and picks the reply
 * under the lock: the scripted reply first, then the handler, then the built-in file and upload
 * behaviour. send() then turns the HttpReply into an httplib response, with pauses that end early
 * once the destructor sets isStopping. The constructor is listening before it returns, and the
 * destructor wakes pending pauses before stopping the server.
 */
#include "http-test-server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace lumidesk::test {

namespace {

// Goes through unsigned char because std::tolower is undefined for negative char values; names are
// stored and looked up through this, so "Content-Type" and "content-type" meet.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string HttpRecord::header(const std::string& name) const
{
    const auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

bool HttpRecord::hasHeader(const std::string& name) const
{
    return headers.count(lower(name)) > 0;
}

// delayed(), broken() and html() start from this one, so their replies begin as status 200 with
// "application/json", no delay and no pieces.
HttpReply HttpReply::json(const std::string& body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

HttpReply HttpReply::empty(int status)
{
    return json(std::string(), status);
}

HttpReply HttpReply::html(const std::string& body, int status)
{
    HttpReply reply = json(body, status);
    reply.contentType = "text/html";
    return reply;
}

HttpReply HttpReply::delayed(int delayMs, const std::string& body)
{
    HttpReply reply = json(body);
    reply.delayMs = delayMs;
    return reply;
}

// Status and content type keep the struct defaults (200, JSON); body stays empty because the
// pieces replace it.
HttpReply HttpReply::inPieces(std::vector<std::pair<int, std::string>> pieces)
{
    HttpReply reply;
    reply.pieces = std::move(pieces);
    return reply;
}

HttpReply HttpReply::broken(const std::string& body)
{
    HttpReply reply = json(body);
    reply.isBroken = true;
    return reply;
}

class HttpTestServer::Private {
public:
    // Sleeps, but wakes at once when the server stops; false then.
    bool pause(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // wait_for with a predicate returns true when isStopping became true, so this gives false
        // on stop and true once the full time has passed; with ms 0 it returns at once, true
        // unless stopping.
        return !stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return isStopping; });
    }

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        // The record is filled before the lock is taken, so copying the request never holds up
        // other threads.
        HttpRecord record;
        record.method = request.method;
        record.target = request.target;
        record.path = request.path;
        record.params.insert(request.params.begin(), request.params.end());
        for (const auto& header : request.headers) {
            record.headers.emplace(lower(header.first), header.second);
        }
        record.body = request.body;
        record.remotePort = request.remote_port;

        HttpReply reply;
        // The handler runs outside the lock: it may ask the server things.
        Handler replyHandler;
        {
            std::lock_guard<std::mutex> lock(mutex);
            records.push_back(record);
            // A scripted reply is used up even when a handler is set; the handler is only asked
            // once the script is empty.
            if (!script.empty()) {
                reply = script.front();
                script.pop_front();
            } else if (handler) {
                // Copied under the lock so the handler can run after the lock is released even if
                // handlerSet() replaces it meanwhile.
                replyHandler = handler;
            } else {
                // Runs under the lock because it writes `stored`, which uploads() reads.
                reply = standardReply(record);
            }
        }
        if (replyHandler) {
            reply = replyHandler(record);
        }
        send(reply, response);
    }

    HttpReply standardReply(const HttpRecord& record)
    {
        // Every GET goes to the file table whatever its query; the lookup uses the decoded path,
        // so "/a%20b?x=1" finds the file set for "/a b".
        if (record.method == "GET") {
            const auto it = files.find(record.path);
            if (it == files.end()) {
                return HttpReply::html("<html><body>Not found</body></html>", 404);
            }
            HttpReply reply = HttpReply::json(it->second);
            reply.contentType = "application/octet-stream";
            return reply;
        }
        if (record.method == "POST" && record.path == "/upload") {
            // A missing query value counts as empty, so an upload without "path" is stored under
            // ("", filename); a second upload to the same pair replaces the first body.
            const auto value = [&record](const std::string& key) {
                const auto it = record.params.find(key);
                return it == record.params.end() ? std::string() : it->second;
            };
            stored[{value("path"), value("filename")}] = record.body;
            return HttpReply::empty();
        }
        // Any other method or path, PUT and DELETE included, gets 200 with "{}".
        return HttpReply::json("{}");
    }

    void send(const HttpReply& reply, httplib::Response& response)
    {
        // When the server stops during the delay the pause ends early and nothing is set on the
        // response, so shutdown does not wait out the delay.
        if (reply.delayMs > 0 && !pause(reply.delayMs)) {
            return;
        }
        response.status = reply.status;
        for (const auto& header : reply.headers) {
            response.set_header(header.first, header.second);
        }
        if (!reply.pieces.empty()) {
            // The lambda is not mutable, so the position it advances lives behind a shared
            // pointer; `pieces` is copied because `reply` is a local of serve() that is gone when
            // httplib calls the provider.
            auto next = std::make_shared<size_t>(0);
            const auto pieces = reply.pieces;
            response.set_chunked_content_provider(reply.contentType,
                                                  [this, next, pieces](size_t, httplib::DataSink& sink) {
                                                      // Each call sends one piece after its pause, and the
                                                      // call after the last piece ends the chunked body:
                                                      // two pieces take three calls, the third calling
                                                      // done().
                                                      if (*next >= pieces.size()) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const auto& piece = pieces[(*next)++];
                                                      // A stop during a piece's pause returns false, which
                                                      // ends the transfer instead of sending the rest.
                                                      if (!pause(piece.first)) {
                                                          return false;
                                                      }
                                                      return sink.write(piece.second.data(), piece.second.size());
                                                  });
            return;
        }
        if (reply.isBroken) {
            const std::string body = reply.body;
            // Announces 1000 bytes more than the body holds: with a 20-byte body the length says
            // 1020, the provider writes the 20 bytes, and the next call, at offset 20, returns
            // false so the connection ends short.
            response.set_content_provider(body.size() + 1000, reply.contentType,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset < body.size()) {
                                                  sink.write(body.data() + offset, body.size() - offset);
                                                  return true;
                                              }
                                              return false;
                                          });
            return;
        }
        // The plain case: the whole body with its real length.
        response.set_content(reply.body, reply.contentType);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool isStopping = false;
    std::deque<HttpReply> script;
    Handler handler;
    std::map<std::string, std::string> files;
    std::vector<HttpRecord> records;
    std::map<std::pair<std::string, std::string>, std::string> stored;
};

HttpTestServer::HttpTestServer() : HttpTestServer(Options()) {}

HttpTestServer::HttpTestServer(const Options& options) : d(std::make_unique<Private>())
{
    // Every registered route goes to serve(); only GET, POST, PUT and DELETE are registered, for
    // any path.
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        d->serve(request, response);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.Put(".*", handler);
    d->server.Delete(".*", handler);

    // Replies go out at once: a client that keeps its connection open
    // would otherwise wait for the delayed acknowledgement of the headers.
    d->server.set_tcp_nodelay(true);
    d->server.set_keep_alive_timeout(options.keepAliveSeconds);
    // bind_to_any_port gives the chosen port or a negative value, while bind_to_port reports only
    // success; on a failed fixed port d->port stays 0 and the check below throws.
    if (options.port == 0) {
        d->port = d->server.bind_to_any_port("127.0.0.1");
    } else if (d->server.bind_to_port("127.0.0.1", options.port)) {
        d->port = options.port;
    }
    if (d->port <= 0) {
        throw std::runtime_error("test HTTP server: no port on 127.0.0.1");
    }
    // `this` outlives the thread because the destructor joins it before d is released.
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    while (!d->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpTestServer::~HttpTestServer()
{
    {
        // The flag is set under the mutex before notifying, so a pause that is about to check its
        // predicate cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->isStopping = true;
    }
    d->stopped.notify_all();
    // Stopped only after the pauses are woken, so responses held in a delay finish quickly and the
    // listen thread can return for the join.
    d->server.stop();
    d->thread.join();
}

int HttpTestServer::port() const
{
    return d->port;
}

std::string HttpTestServer::host() const
{
    return "127.0.0.1";
}

Json::Value HttpTestServer::configuration() const
{
    Json::Value configuration;
    configuration["type"] = "http";
    configuration["ip"] = host();
    configuration["port"] = port();
    return configuration;
}

void HttpTestServer::replyAdd(HttpReply reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->script.push_back(std::move(reply));
}

void HttpTestServer::handlerSet(Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->handler = std::move(handler);
}

void HttpTestServer::fileSet(const std::string& path, std::string content)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->files[path] = std::move(content);
}

// A copy taken under the lock, so the caller can look through it while requests keep arriving.
std::vector<HttpRecord> HttpTestServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->records;
}

std::map<std::pair<std::string, std::string>, std::string> HttpTestServer::uploads() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->stored;
}

}  // namespace lumidesk::test
