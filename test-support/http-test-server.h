#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumidesk::test {

// One request as the server saw it.
struct HttpRecord {
    std::string method;
    // The request target exactly as sent: path and query, still encoded.
    std::string target;
    // The path after standard decoding.
    std::string path;
    // The query values after standard decoding.
    std::multimap<std::string, std::string> params;
    // Header names in lower case.
    std::multimap<std::string, std::string> headers;
    std::string body;
    // The client's port: requests over one connection share it.
    int remotePort = 0;

    // The first value of a header (any letter case), empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// How the server answers one request.
struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Further headers, such as "Location".
    std::multimap<std::string, std::string> headers;
    // Pause before anything is sent.
    int delayMs = 0;
    // When not empty, the body goes out in these pieces (chunked), each
    // after its pause in ms; `body` is not used then.
    std::vector<std::pair<int, std::string>> pieces;
    // Announce more bytes than `body` holds, send `body` and close the
    // connection: a transfer that breaks off.
    bool isBroken = false;

    static HttpReply json(const std::string& body, int status = 200);
    static HttpReply empty(int status = 200);
    static HttpReply html(const std::string& body, int status = 200);
    static HttpReply delayed(int delayMs, const std::string& body);
    static HttpReply inPieces(std::vector<std::pair<int, std::string>> pieces);
    static HttpReply broken(const std::string& body);
};

// An HTTP server on 127.0.0.1 at a free port (or a given one), running in
// its own threads for the life of the object. Connections are kept open
// between requests (HTTP keep-alive); ending the object waits for the
// connections that clients hold open to go idle for the keep-alive time.
// Every request is recorded. A request is answered by the next scripted
// reply when there is one; otherwise by the handler when one is set;
// otherwise GET serves the files set with fileSet() (404 for others), POST
// "/upload" stores the body under the query's "path" and "filename" and
// answers 200 with an empty body, and any other POST answers 200 with "{}".
class HttpTestServer {
public:
    using Handler = std::function<HttpReply(const HttpRecord&)>;

    struct Options {
        // 0: a free port.
        int port = 0;
        // How long an idle connection is kept open.
        int keepAliveSeconds = 5;
    };

    HttpTestServer();
    // Raises std::runtime_error when the port cannot be had.
    explicit HttpTestServer(const Options& options);
    ~HttpTestServer();

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const;
    std::string host() const;
    // {"type": "http", "ip": host, "port": port}
    Json::Value configuration() const;

    // Queues a reply for the next request that has none yet.
    void replyAdd(HttpReply reply);
    void handlerSet(Handler handler);
    // Serves `content` for GET of `path` (decoded, starting with "/").
    void fileSet(const std::string& path, std::string content);

    std::vector<HttpRecord> requests() const;
    // Uploads by (query "path", query "filename").
    std::map<std::pair<std::string, std::string>, std::string> uploads() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

}  // namespace lumidesk::test
