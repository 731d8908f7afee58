#pragma once

#include "board-sim/board.h"

#include <json/value.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board_sim {

// The simulated tuning server: HTTP on 127.0.0.1 in front of a Board.
//  - POST "/" or "/<path>" with a request document: the Board's reply;
//  - GET "/<name>": the board file `name`;
//  - POST "/upload?path=<folder>&filename=<name>": stores the body as that
//    board file.
// Every name stays inside the board's file area. One line per request goes
// to the log. Requests are served on a few threads of the server's own, for
// as long as the object lives or until stop().
class Server {
public:
    struct Options {
        // 0: a free port chosen by the system.
        int port = 8080;
        // Empty: a fresh temporary folder, removed when the server ends.
        std::string root;
        // Answer every request with the message "REST SIMULATE ON".
        bool isSimulate = false;
        // Receives each log line (without line end); empty: standard output.
        std::function<void(const std::string&)> log;
    };

    // One protocol request as the server received it, and its reply.
    struct Exchange {
        std::string path;
        std::string body;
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
    // Stops serving and waits for the requests under way; idempotent.
    void stop();

    int port() const;
    const std::filesystem::path& root() const;
    // {"type": "http", "ip": "127.0.0.1", "port": port}
    Json::Value configuration() const;

    // From now on, `edit` changes each protocol reply before it goes out:
    // a board that answers what the simulation would not (a hostile file
    // name, a refusal). It runs on the server's threads; empty: none.
    void replyEditSet(std::function<void(const Json::Value& jRequest, Json::Value& jReply)> edit);

    // The protocol requests served so far, oldest first.
    std::vector<Exchange> exchanges() const;
    // The latest one; std::logic_error when there is none.
    Exchange lastExchange() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

}  // namespace board_sim
