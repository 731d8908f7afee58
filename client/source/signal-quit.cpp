/*
 * Turns SIGTERM and SIGINT into an orderly QCoreApplication::quit. The signal handler writes one
 * byte into one end of a socket pair. A socket notifier on the other end reads that byte in the
 * event loop and quits there. The sockets sit in a file-level array, so only one SignalQuit may
 * exist at a time.
 */
#include "signal-quit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte; the event loop does the rest.
int signalSockets[2] = {-1, -1};

// Only write() is called here, because it is safe to call inside a signal handler.
extern "C" void signalNoted(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

}  // namespace

SignalQuit::SignalQuit(QObject* pParent)
    : QObject(pParent)
{
    // SOCK_CLOEXEC keeps the sockets from passing to child processes. Failure throws before any
    // handler is installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        throw std::runtime_error("cannot create the signal sockets");
    }
    pNotifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        // The byte is drained so the notifier does not fire again for the same signal.
        [[maybe_unused]] const ssize_t count = ::read(signalSockets[1], &byte, 1);
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = signalNoted;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls the signal interrupts rather than failing them.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

SignalQuit::~SignalQuit()
{
    // The default handlers come back before the sockets close, so a late signal no longer writes
    // into them.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete pNotifier;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    // -1 makes a stray write fail instead of reaching a reused descriptor.
    signalSockets[0] = signalSockets[1] = -1;
}
