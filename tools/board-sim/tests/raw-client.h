#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace board_sim::test {

// A TCP connection to 127.0.0.1 that sends and reads exactly what a test
// tells it: for requests that an HTTP client would not send (slowly, with
// broken or oversized bodies) and replies read a piece at a time.
class RawClient {
public:
    using Milliseconds = std::chrono::milliseconds;

    // Connects; std::runtime_error when it cannot.
    explicit RawClient(int port);
    ~RawClient();

    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // False once the server has closed or reset the connection.
    bool send(const std::string& bytes);
    // What arrives within `patience`, up to `count` bytes; less when the
    // server closes the connection first.
    std::string read(size_t count, Milliseconds patience);
    // Everything until the server closes the connection, for `patience` at
    // most.
    std::string readAll(Milliseconds patience);
    // One reply: its head and as many body bytes as its Content-Length says.
    std::string reply(Milliseconds patience);
    // Whether the server closes the connection within `patience` (whatever
    // it sends before).
    bool isClosed(Milliseconds patience);
    // The port of this end of the connection.
    int localPort() const;

    // The status code of a reply's text; 0 when it has none.
    static int statusOf(const std::string& reply);
    // The text of a POST of `body` to `target`, with more `headers` (each
    // ending in "\r\n").
    static std::string post(const std::string& target, const std::string& body, const std::string& headers = "");
    // The time since `start`.
    static int64_t millisecondsSince(std::chrono::steady_clock::time_point start);

private:
    // Reads what has arrived into `pending`, waiting until `deadline`; false
    // when nothing more comes.
    bool receive(std::chrono::steady_clock::time_point deadline);

    int socket = -1;
    // Received and not yet taken.
    std::string pending;
};

}  // namespace board_sim::test
