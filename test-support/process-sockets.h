#pragma once

namespace lumidesk::test {

// The servers of the tests run in the test's own process, so the server's
// end of a client's connection is one of this process's descriptors: what
// the server set on it, and whether it has closed it, can be looked at
// directly instead of being inferred from how long something took.

// The descriptor of this process's connected IPv4 socket whose own port
// is `localPort` and whose peer's is `peerPort` (on loopback, where the
// tests' servers and clients meet, the two ports name one connection); -1
// when there is none.
int tcpSocketBetween(int localPort, int peerPort);

// Whether this process's end of that connection has been closed (waited for
// with eventually()).
bool tcpSocketClosed(int localPort, int peerPort);

}  // namespace lumidesk::test
