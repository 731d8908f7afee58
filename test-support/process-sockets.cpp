/*
 * Finds this process's own end of a loopback TCP connection by walking /proc/self/fd and asking
 * each descriptor for its local and peer address; descriptors that are not sockets fail
 * getsockname and are passed over, and a failed directory listing gives -1.
 */
#include "process-sockets.h"

#include "eventually.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

namespace lumidesk::test {

int tcpSocketBetween(int localPort, int peerPort)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const int descriptor = std::stoi(entry.path().filename().string());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Only the ports and the local address family are compared, not the addresses themselves.
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == peerPort) {
            return descriptor;
        }
    }
    return -1;
}

bool tcpSocketClosed(int localPort, int peerPort)
{
    // Polls through eventually(), so it answers false only after about 60 s with the socket still
    // open.
    return eventually([=] { return tcpSocketBetween(localPort, peerPort) < 0; });
}

}  // namespace lumidesk::test
