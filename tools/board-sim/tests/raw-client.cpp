/*
 * Keeps one loopback TCP socket and a buffer of bytes received but not yet handed out. receive()
 * is the only step that waits on the socket, and poll bounds each wait by a deadline. read(),
 * readAll() and reply() call receive() in a loop until they have enough bytes or time runs out,
 * then take their bytes from the front of the buffer. The static helpers build request text and
 * parse status lines without using the socket.
 */
#include "raw-client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <stdexcept>

namespace board_sim::test {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

RawClient::RawClient(int port)
{
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure the descriptor is closed here, because a throwing constructor never reaches the
    // destructor.
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (socket >= 0) {
            ::close(socket);
        }
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
    }
    const int yes = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

RawClient::~RawClient()
{
    ::close(socket);
}

int RawClient::localPort() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

bool RawClient::send(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return
        // instead of SIGPIPE, so send() gives false.
        const ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

bool RawClient::receive(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    pollfd descriptor{socket, POLLIN, 0};
    // A deadline already passed, a poll timeout and a poll error all count as nothing more
    // arriving.
    if (left <= 0 || ::poll(&descriptor, 1, static_cast<int>(left)) <= 0) {
        return false;
    }
    char piece[64 * 1024];
    const ssize_t got = ::recv(socket, piece, sizeof piece, 0);
    // Zero is an orderly close by the server and ends the caller's loop.
    if (got <= 0) {
        return false;
    }
    pending.append(piece, static_cast<size_t>(got));
    return true;
}

std::string RawClient::read(size_t count, Milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (pending.size() < count && receive(deadline)) {
    }
    // substr clamps to what is pending, so a timeout or close yields fewer bytes. With npos from
    // readAll(), only a close or the deadline stops the loop.
    std::string bytes = pending.substr(0, count);
    pending.erase(0, bytes.size());
    return bytes;
}

std::string RawClient::readAll(Milliseconds patience)
{
    return read(std::string::npos, patience);
}

std::string RawClient::reply(Milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    size_t headEnd = std::string::npos;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos && receive(deadline)) {
    }
    if (headEnd == std::string::npos) {
        // Without a blank line before the deadline, whatever partial head arrived is returned as
        // it is.
        return read(pending.size(), Milliseconds(0));
    }
    std::smatch match;
    const std::string head = pending.substr(0, headEnd);
    size_t length = 0;
    // The leading CRLF keeps the search off the status line. Without the header, length stays 0
    // and only the head is taken.
    if (std::regex_search(head, match, std::regex("\r\nContent-Length: (\\d+)", std::regex::icase))) {
        length = std::stoul(match[1]);
    }
    // For example, a head ending at offset 100 with Content-Length 10 gives 114 bytes, fetched
    // within the time left.
    return read(headEnd + 4 + length, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()));
}

bool RawClient::isClosed(Milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        // Bytes that arrive are discarded on every turn: only the close is of interest.
        pending.clear();
        const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
        pollfd descriptor{socket, POLLIN, 0};
        if (left <= 0 || ::poll(&descriptor, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char piece[64 * 1024];
        if (::recv(socket, piece, sizeof piece, 0) <= 0) {
            return true;
        }
    }
}

int RawClient::statusOf(const std::string& reply)
{
    // "HTTP/1.1 200 OK"
    if (reply.size() < 13 || reply.compare(0, 7, "HTTP/1.") != 0 || reply[8] != ' ' || reply[12] != ' ') {
        // The code must sit between spaces at offsets 8 and 12. Any shorter text, other prefix or
        // non-digit code gives 0.
        return 0;
    }
    const std::string code = reply.substr(9, 3);
    return code.find_first_not_of("0123456789") == std::string::npos ? std::stoi(code) : 0;
}

std::string RawClient::post(const std::string& target, const std::string& body, const std::string& headers)
{
    // Content-Length is always set from the body size, so callers' extra headers should not repeat
    // it.
    return "POST " + target + " HTTP/1.1\r\nHost: board\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int64_t RawClient::millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
}

}  // namespace board_sim::test
