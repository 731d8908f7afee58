#include "guarded-server.h"

#include "worker-pool.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace board_sim {

namespace {

using Clock = std::chrono::steady_clock;

// Requests served on one connection before the server closes it.
const size_t RequestsPerConnection = 1000;
// After a reply that ends a connection whose request was not read to its
// end, the server reads on for this long, so that the client sees the
// reply instead of a reset connection.
const std::chrono::milliseconds Linger{1000};

// Where a connection is: before its first request, within a request (its
// head, body or reply), or between requests (waiting for the next one, or
// closing).
enum class Phase { Opening, Head, Body, Reply, Between };

// Why a wait that ran out in `phase` cuts the connection off (`isIdle`: it
// was the idle limit that ran out, not the phase's deadline). Between
// requests, running out is how a kept-alive connection ends: no cut-off.
std::optional<GuardedServer::CutOff> cutOffOf(Phase phase, bool isIdle)
{
    using CutOff = GuardedServer::CutOff;
    if (phase == Phase::Between) {
        return std::nullopt;
    }
    if (isIdle || phase == Phase::Opening) {
        return CutOff::Idle;
    }
    return phase == Phase::Head ? CutOff::Head : phase == Phase::Body ? CutOff::Body : CutOff::Reply;
}

// The state of one connection, for its stream and for the handlers that run
// on its thread.
struct Connection {
    explicit Connection(socket_t socket) : socket(socket) {}

    // A request begins: its head has `headLimit` from now.
    void begin(std::chrono::milliseconds headLimit)
    {
        enter(Phase::Head, headLimit);
        headBytes = 0;
        isRouted = false;
    }

    // The request goes on to `next`, which has `limit` from now.
    void enter(Phase next, std::chrono::milliseconds limit)
    {
        phase = next;
        deadline = Clock::now() + limit;
    }

    const socket_t socket;
    // "127.0.0.1:50000"
    std::string client;
    Phase phase = Phase::Opening;
    Clock::time_point deadline;
    size_t headBytes = 0;
    // The request got past its head to the handlers.
    bool isRouted = false;
    // The connection ends after this reply.
    bool isClosing = false;
    // Why the server cut it off; the first reason counts.
    std::optional<GuardedServer::CutOff> cutOff;
};

// The connection whose request this thread serves.
thread_local Connection* current = nullptr;

void addressOf(socket_t socket, bool isPeer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int result = isPeer ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                              : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    if (result != 0) {
        return;
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

// The socket of a connection under the deadline of the request's current
// phase: a read or write that cannot go on before it, or after `idle`
// without progress, or once the server stops, fails.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, const GuardedServer::Limits& limits, const std::atomic<bool>& isStopping)
        : connection(connection), limits(limits), isStopping(isStopping), buffer(16 * 1024)
    {
    }

    bool is_readable() const override { return begin < end || wait(POLLIN, connection.deadline); }

    bool is_writable() const override { return wait(POLLOUT, connection.deadline); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (begin == end) {
            if (connection.phase == Phase::Head && connection.headBytes >= limits.headBytesMax) {
                return -1;
            }
            const ssize_t count = receive(buffer.data(), buffer.size(), connection.deadline);
            if (count <= 0) {
                return count;
            }
            begin = 0;
            end = static_cast<size_t>(count);
        }
        const size_t count = std::min(size, end - begin);
        std::copy(buffer.data() + begin, buffer.data() + begin + count, ptr);
        begin += count;
        if (connection.phase == Phase::Head) {
            connection.headBytes += count;
        }
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (connection.phase != Phase::Reply) {
            connection.enter(Phase::Reply, limits.reply);
        }
        for (;;) {
            if (!wait(POLLOUT, connection.deadline)) {
                return -1;
            }
            const ssize_t count = ::send(connection.socket, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count >= 0) {
                return count;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                return -1;
            }
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(connection.socket, true, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(connection.socket, false, ip, port);
    }

    socket_t socket() const override { return connection.socket; }

    // Waits up to `patience` for the next request to begin.
    bool awaitRequest(std::chrono::milliseconds patience) const
    {
        return begin < end || wait(POLLIN, Clock::now() + patience);
    }

    // Reads and drops what the client still sends, until it closes or for
    // `time` at most.
    void drain(std::chrono::milliseconds time)
    {
        const Clock::time_point deadline = Clock::now() + time;
        begin = end = 0;
        while (receive(buffer.data(), buffer.size(), deadline) > 0) {
        }
    }

private:
    ssize_t receive(char* data, size_t size, Clock::time_point deadline) const
    {
        for (;;) {
            if (!wait(POLLIN, deadline)) {
                return -1;
            }
            const ssize_t count = ::recv(connection.socket, data, size, MSG_DONTWAIT);
            if (count >= 0) {
                return count;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                return -1;
            }
        }
    }

    // Until the socket is ready for `events`; false at the deadline, after
    // the idle limit, on an error and when the server stops. The deadline
    // or the idle limit running out is kept as the reason the connection
    // is cut off.
    bool wait(short events, Clock::time_point deadline) const
    {
        for (;;) {
            if (isStopping) {
                return false;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return ranOut(false);
            }
            pollfd descriptor{connection.socket, events, 0};
            const int result = ::poll(&descriptor, 1, static_cast<int>(std::min(left, limits.idle).count()));
            if (result > 0) {
                return true;
            }
            if (result == 0) {
                return ranOut(limits.idle < left);
            }
            if (errno != EINTR) {
                return false;
            }
        }
    }

    // A wait that ran out (`isIdle`: at the idle limit); false.
    bool ranOut(bool isIdle) const
    {
        if (!connection.cutOff) {
            connection.cutOff = cutOffOf(connection.phase, isIdle);
        }
        return false;
    }

    Connection& connection;
    const GuardedServer::Limits& limits;
    const std::atomic<bool>& isStopping;
    std::vector<char> buffer;
    size_t begin = 0;
    size_t end = 0;
};

}  // namespace

GuardedServer::GuardedServer(Limits limits) : limits(limits)
{
    new_task_queue = [threads = limits.threadsMax] { return new WorkerPool(threads); };
    set_tcp_nodelay(true);
    // What the replies' Keep-Alive header tells (the server itself follows
    // `limits`).
    set_keep_alive_max_count(RequestsPerConnection);
    set_keep_alive_timeout(std::chrono::ceil<std::chrono::seconds>(limits.keepAlive).count());
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (Connection* connection = current) {
            connection->isRouted = true;
            connection->enter(Phase::Body, this->limits.body);
        }
        const bool isGet = request.method == "GET" || request.method == "HEAD";
        if (!isGet && request.method != "POST") {
            response.status = 405;
            response.set_header("Allow", "GET, HEAD, POST");
            closeAfterReply(response);
            return HandlerResponse::Handled;
        }
        // The body of a GET stays unread: it must not be taken for the
        // next request.
        const bool hasBody = request.has_header("Transfer-Encoding") ||
                             (request.has_header("Content-Length") && contentLength(request) != uint64_t(0));
        if (isGet && hasBody) {
            closeAfterReply(response);
        }
        return HandlerResponse::Unhandled;
    });
}

GuardedServer::~GuardedServer()
{
    shutdown();
}

void GuardedServer::cutOffHandlerSet(CutOffHandler handler)
{
    cutOffHandler = std::move(handler);
}

std::optional<GuardedServer::Milliseconds> GuardedServer::limitOf(CutOff reason) const
{
    switch (reason) {
    case CutOff::Head:
        return limits.head;
    case CutOff::Body:
        return limits.body;
    case CutOff::Reply:
        return limits.reply;
    case CutOff::Idle:
        return limits.idle;
    case CutOff::Stop:
        break;
    }
    return std::nullopt;
}

void GuardedServer::closeAfterReply(httplib::Response& response)
{
    response.set_header("Connection", "close");
    if (current != nullptr) {
        current->isClosing = true;
    }
}

std::optional<uint64_t> GuardedServer::contentLength(const httplib::Request& request)
{
    if (!request.has_header("Content-Length")) {
        return std::nullopt;
    }
    const std::string text = request.get_header_value("Content-Length");
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(text);
}

GuardedServer::Body GuardedServer::readBody(const httplib::Request& request, const httplib::ContentReader& reader,
                                            uint64_t sizeMax,
                                            const std::function<bool(const char*, size_t)>& sink) const
{
    // The codings that httplib decodes; it would hand any other one over
    // as it came.
    const std::string coding = request.get_header_value("Content-Encoding");
    const bool isCodingKnown =
        coding.empty() || coding == "identity" || coding == "gzip" || coding == "deflate" || coding == "br";
    Body body = Body::Complete;
    if (!isCodingKnown || request.is_multipart_form_data()) {
        body = Body::Unsupported;
    } else if (contentLength(request).value_or(0) > sizeMax) {
        body = Body::TooLarge;
    } else {
        uint64_t size = 0;
        const bool isRead = reader([&](const char* data, size_t length) {
            if (length > sizeMax - size) {
                body = Body::TooLarge;
                return false;
            }
            size += length;
            return sink(data, length);
        });
        if (!isRead && body == Body::Complete) {
            body = Body::Broken;
        }
    }
    if (body != Body::Complete && current != nullptr) {
        current->isClosing = true;
    }
    return body;
}

bool GuardedServer::serve()
{
    isStopping = false;
    return listen_after_bind();
}

void GuardedServer::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        isStopping = true;
        for (const socket_t socket : sockets) {
            ::shutdown(socket, SHUT_RDWR);
        }
    }
    stop();
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    Connection connection(sock);
    // Taken now: once the connection is shut down, its peer may be gone.
    std::string ip;
    int port = 0;
    addressOf(sock, true, ip, port);
    connection.client = ip + ":" + std::to_string(port);
    // Says why the connection was cut off, if it was, and closes it.
    const auto end = [&](bool isServed) {
        if (connection.cutOff && cutOffHandler) {
            cutOffHandler(*connection.cutOff, limitOf(*connection.cutOff), connection.client);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return isServed;
    };
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (isStopping) {
            // Accepted as the server stops: the stop ends it at once.
            connection.cutOff = CutOff::Stop;
        } else {
            sockets.insert(sock);
        }
    }
    if (connection.cutOff) {
        return end(false);
    }
    const int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);

    ConnectionStream stream(connection, limits, isStopping);
    bool isServed = false;
    try {
        // A fresh connection may take a moment to send its first request.
        auto patience = std::max(limits.idle, limits.keepAlive);
        for (size_t count = RequestsPerConnection; count > 0 && !isStopping; --count) {
            if (!stream.awaitRequest(patience)) {
                break;
            }
            patience = limits.keepAlive;
            connection.begin(limits.head);
            bool isClosed = false;
            current = &connection;
            isServed = process_request(stream, count == 1, isClosed, nullptr);
            current = nullptr;
            connection.phase = Phase::Between;
            // A request that never reached the handlers was refused on its
            // head: what follows it is unknown.
            if (!isServed || isClosed || connection.isClosing || !connection.isRouted) {
                connection.isClosing = connection.isClosing || !connection.isRouted;
                break;
            }
        }
        if (connection.isClosing && !isStopping) {
            ::shutdown(sock, SHUT_WR);
            stream.drain(Linger);
        }
    } catch (...) {
        current = nullptr;
        isServed = false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        sockets.erase(sock);
        // The stop came while the connection was open: the stop ended it,
        // unless a limit had cut it off before.
        if (isStopping && !connection.cutOff) {
            connection.cutOff = CutOff::Stop;
        }
    }
    return end(isServed);
}

}  // namespace board_sim
