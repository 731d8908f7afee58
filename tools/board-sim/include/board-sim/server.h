#pragma once

#include "board-sim/board.h"

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board_sim {

// The simulated tuning server: HTTP on 127.0.0.1 in front of a Board.
//  - POST "/" or "/<path>" with a request document: the Board's reply;
//  - GET "/<name>": the board file `name`, sent as it is read;
//  - POST "/upload?path=<folder>&filename=<name>": stores the body as that
//    board file, written as it arrives.
// Every name stays inside the board's file area. One line per request goes
// to the log. Requests are served on threads of the server's own (one per
// connection at a time, up to 64), for as long as the object lives or until
// stop().
//
// No client can hold the server: a request's line and headers, its body and
// its reply each have a deadline, bodies have a size limit that counts what
// they decode to (gzip, deflate, br; other codings are refused), and stop()
// ends every connection at once. Each connection it cuts off so is counted
// by its reason (cutOffCount()) and logged with it and the limit that ran
// out.
class Server {
public:
    // Why the server cut a connection off: the deadline of the request's
    // line and headers, of its body or of its reply; the idle limit (no
    // byte moved within a request, or no first request came); or the stop,
    // which came while the connection was open.
    enum class CutOff { Head, Body, Reply, Idle, Stop };

    struct Options {
        // 0: a free port chosen by the system.
        int port = 8080;
        // Empty: a fresh temporary folder, removed when the server ends.
        std::string root;
        // Answer every request with the message "REST SIMULATE ON".
        bool isSimulate = false;
        // Receives each log line (without line end); empty: standard output.
        std::function<void(const std::string&)> log;

        // The protocol exchanges kept for exchanges(): the latest
        // `historyMax`, and of those no more than `historyBytesMax` of
        // memory (an exchange that alone is heavier keeps only the
        // request's "function", "id" and "generation" and the reply's
        // "error" and "message").
        size_t historyMax = 1000;
        size_t historyBytesMax = 64u * 1024u * 1024u;

        // The largest body, once decoded, of a request document and of an
        // upload; larger ones get 413.
        size_t requestMax = 64u * 1024u * 1024u;
        size_t uploadMax = 512u * 1024u * 1024u;

        // Deadlines of a request: its line and headers from their first
        // byte, its body from the end of the headers, its reply from its
        // first byte; and within each the longest wait for the client to
        // send or take a byte. A kept-alive connection waits `keepAlive` for
        // the next request.
        std::chrono::milliseconds headDeadline{10000};
        std::chrono::milliseconds bodyDeadline{60000};
        std::chrono::milliseconds replyDeadline{120000};
        std::chrono::milliseconds idleMax{5000};
        std::chrono::milliseconds keepAlive{1000};
    };

    // One protocol request as the server received it (its document; the
    // text is not kept), and its reply.
    struct Exchange {
        // 1 for the first exchange the server served, counting on.
        uint64_t sequence = 0;
        std::string path;
        Json::Value request;
        Json::Value reply;
    };

    explicit Server(Options options);
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the port and starts serving; raises std::runtime_error when the
    // port cannot be bound.
    void start();
    // Stops serving: ends every connection and waits for the requests under
    // way; idempotent.
    void stop();

    int port() const;
    const std::filesystem::path& root() const;
    // {"type": "http", "ip": "127.0.0.1", "port": port}
    Json::Value configuration() const;

    // From now on, `edit` changes each protocol reply before it goes out:
    // a board that answers what the simulation would not (a hostile file
    // name, a refusal). It runs on the server's threads; empty: none.
    void replyEditSet(std::function<void(const Json::Value& jRequest, Json::Value& jReply)> edit);

    // How many connections the server has cut off for `reason`. A
    // connection counts before the server closes its end.
    uint64_t cutOffCount(CutOff reason) const;
    // The limit whose running out cuts a connection off for `reason`, as
    // the guard that holds the connections to it has it: the deadline of
    // the request's line and headers, body or reply, or the idle limit;
    // none for Stop.
    std::optional<std::chrono::milliseconds> limitApplied(CutOff reason) const;

    // The latest protocol requests served (see Options::historyMax), oldest
    // first.
    std::vector<Exchange> exchanges() const;
    // The latest one; std::logic_error when there is none.
    Exchange lastExchange() const;

    // Makes the board answer every request of command `id` with `reply`
    // (its exact text; empty: an empty body, as a board that sends no
    // reply) instead of its own, until replyRestore(id). For tests that
    // show what a user sees when the board fails: an error reply, a record
    // of the wrong size, no reply at all. The request is still recorded.
    void replyReplace(int id, std::string reply);
    void replyRestore(int id);
    // The same for the requests of that "function" text
    // ("rest::Ae::configGet(...)"); a replacement by command id goes first.
    void replyReplace(const std::string& function, std::string reply);
    void replyRestore(const std::string& function);

private:
    class Private;
    std::unique_ptr<Private> d;
};

}  // namespace board_sim
