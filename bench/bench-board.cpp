#include "bench-board.h"

#include "rest/abstract.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace bench {

namespace {

// Sets TCP_NODELAY on the listening socket of `port` in this process, which
// the sockets it accepts inherit. Without it a board answers a client that
// keeps its connection open only after the delayed acknowledgement of the
// reply's headers (40 ms), which would hide every cost measured here. A
// board that sets the option itself is not changed by this.
void listenerNoDelaySet(int port)
{
    DIR* const folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == dirfd(folder)) {
            continue;
        }
        int isListening = 0;
        socklen_t length = sizeof isListening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &isListening, &length) != 0 || !isListening) {
            continue;
        }
        sockaddr_in address{};
        length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET &&
            ntohs(address.sin_port) == port) {
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        }
    }
    closedir(folder);
}

}  // namespace

BenchBoard& BenchBoard::instance()
{
    static BenchBoard board;
    return board;
}

BenchBoard::BenchBoard()
{
    board_sim::Server::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    board = std::make_unique<board_sim::Server>(options);
    board->start();
    listenerNoDelaySet(board->port());

    Json::Value configuration = board->configuration();
    transport = std::make_unique<t_transfer::ClientHolder>(
        t_transfer::ClientHolder::Http, [](const std::string&) {}, configuration);
    rest::Abstract::clientHolderSet(*transport);
}

std::string BenchBoard::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(board->port()) + path;
}

}  // namespace bench
