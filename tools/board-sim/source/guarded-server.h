#pragma once

#include "board-sim/server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace board_sim {

// An httplib server that no client can hold: every phase of a request has
// a deadline, the head of a request has a size limit, bodies are read
// through a limit that counts the decoded bytes, every connection has
// TCP_NODELAY, and shutdown() ends every connection at once. Whoever set a
// handler with cutOffHandlerSet() hears of each connection cut off so, and
// of the limit that cut it off.
//
// Each connection is served on a thread of its own (WorkerPool), request
// after request for as long as the client keeps it alive. Only GET, HEAD
// and POST are served (the others get 405); a POST reaches its handler
// before its body is read, and the handler reads it with readBody().
// The server sets its own pre-routing handler: set none.
class GuardedServer : public httplib::Server {
public:
    using Milliseconds = std::chrono::milliseconds;

    struct Limits {
        // The request line and headers, from their first byte.
        Milliseconds head{10000};
        // The body, from the end of the headers.
        Milliseconds body{60000};
        // The reply, from its first byte.
        Milliseconds reply{120000};
        // Within any of them: the longest wait for the client to send or
        // take a byte.
        Milliseconds idle{5000};
        // The wait for the next request on a kept-alive connection.
        Milliseconds keepAlive{1000};
        // The request line and headers together.
        size_t headBytesMax = 64 * 1024;
        // Connections served at once; more wait for a thread.
        size_t threadsMax = 64;
    };

    enum class Body {
        Complete,
        // Over the limit, by its declared length or by what it decoded to.
        TooLarge,
        // A content coding that the server does not decode, or a multipart
        // form, which it does not take apart.
        Unsupported,
        // The client stopped, broke the coding or missed the deadline, or the
        // sink refused a piece.
        Broken,
    };

    using CutOff = board_sim::Server::CutOff;

    explicit GuardedServer(Limits limits);
    ~GuardedServer() override;

    // Called for each connection that the server cuts off, on its thread
    // and before its end is closed, with the reason, the limit that ran out
    // (the deadline of the phase, or the idle limit; none for Stop) and the
    // client's address ("127.0.0.1:50000"). Set before serve().
    using CutOffHandler =
        std::function<void(CutOff reason, std::optional<Milliseconds> limit, const std::string& client)>;
    void cutOffHandlerSet(CutOffHandler handler);
    // The limit that cuts a connection off for `reason`: the deadline of
    // its phase, or the idle limit; none for Stop.
    std::optional<Milliseconds> limitOf(CutOff reason) const;

    // Reads the body of the request being served, decoded, piece by piece
    // into `sink`, which returns false to stop. Whatever the outcome other
    // than Complete, the connection ends after the reply.
    Body readBody(const httplib::Request& request, const httplib::ContentReader& reader, uint64_t sizeMax,
                  const std::function<bool(const char*, size_t)>& sink) const;

    // The reply ends its connection (for example when the request's body
    // stays unread).
    static void closeAfterReply(httplib::Response& response);
    // The request's Content-Length; nothing when it has none or it is not a
    // plain number.
    static std::optional<uint64_t> contentLength(const httplib::Request& request);

    // Serves on the port bound before (bind_to_port, bind_to_any_port)
    // until shutdown(); a server that was shut down can serve again.
    bool serve();
    // Stops listening and ends every connection: whatever a client does,
    // the threads are free a moment later and serve() returns.
    void shutdown();

private:
    bool process_and_close_socket(socket_t sock) override;

    const Limits limits;
    CutOffHandler cutOffHandler;
    std::atomic<bool> isStopping{false};
    std::mutex mutex;
    std::set<socket_t> sockets;
};

}  // namespace board_sim
