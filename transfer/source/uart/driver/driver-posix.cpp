#include "uart/driver/driver-posix.h"

#include "exception.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace t_transfer::uart {

namespace {

// One read takes at most this many bytes.
const size_t BufferSize = 30000;

using Clock = std::chrono::steady_clock;

// Rounded up: a wait for it never ends before the deadline.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// poll() on one descriptor, retried on EINTR; the returned events, 0 on
// time-out, -1 on failure.
int pollOne(int fd, short events, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd entry{fd, events, 0};
        const int result = poll(&entry, 1, timeoutMs);
        if (result > 0) {
            return entry.revents;
        }
        if (result == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return -1;
        }
        timeoutMs = millisecondsUntil(deadline);
    }
}

// 115200 baud, 8 data bits, no parity, 1 stop bit, raw, no flow control;
// reads never wait in the kernel, the driver waits in poll().
bool lineSet(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, B115200) != 0 || cfsetospeed(&settings, B115200) != 0) {
        return false;
    }
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

Posix::Posix(const std::string& name, const Timing& timing) : Abstract(name), timing(timing)
{
    const std::string path = devicePath(name);
    fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    bool isOpen = fd >= 0 && isatty(fd) == 1;
    // Exclusive: no other open of the terminal, and no other program of ours.
    isOpen = isOpen && ioctl(fd, TIOCEXCL) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    isOpen = isOpen && lineSet(fd);
    if (!isOpen) {
        if (fd >= 0) {
            close(fd);
        }
        throw t_common::LogicError(1, "Open UART [" + name + "] failed\n");
    }
    // The board must not see DTR or RTS; lines without modem control
    // (a pseudo-terminal) have nothing to drop.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines);
    tcflush(fd, TCIOFLUSH);
}

Posix::~Posix()
{
    ioctl(fd, TIOCNXCL);
    close(fd);
}

Posix& Posix::textRead(std::string& text)
{
    std::vector<char> buffer(BufferSize, 0);
    size_t count = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing.readTotalMs);
    const auto failed = [this, &count]() {
        return t_common::LogicError(1, name + ": " + "read failed, " + std::to_string(count) + " bytes read" + "\n");
    };

    while (count < BufferSize) {
        int waitMs = millisecondsUntil(deadline);
        if (count > 0) {
            waitMs = std::min(waitMs, static_cast<int>(timing.readIntervalMs));
        }
        const int events = pollOne(fd, POLLIN, waitMs);
        if (events == 0) {
            break;
        }
        if (events < 0 || (events & (POLLERR | POLLNVAL)) != 0) {
            throw failed();
        }
        const ssize_t got = read(fd, buffer.data() + count, BufferSize - count);
        if (got > 0) {
            count += static_cast<size_t>(got);
        } else if (got == 0 || (events & POLLHUP) != 0 || (errno != EINTR && errno != EAGAIN)) {
            // Nothing to read although poll() said so: the line hung up.
            throw failed();
        }
    }

    // The text ends at the first zero byte.
    text.assign(buffer.data(), std::find(buffer.data(), buffer.data() + count, '\0'));
    return *this;
}

Posix& Posix::textWrite(const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Full: wait until the line takes bytes again, but not forever.
        const bool isBlocked = count == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
        if (!isBlocked || (pollOne(fd, POLLOUT, timing.writeStallMs) & POLLOUT) == 0) {
            throw t_common::LogicError(1, name + ": " + "write failed, " + std::to_string(written) +
                                              " bytes written" + "\n");
        }
    }
    return *this;
}

Posix& Posix::inputDiscard()
{
    tcflush(fd, TCIFLUSH);
    // Bytes the kernel was still handing over when the flush ran.
    char buffer[4096];
    while (read(fd, buffer, sizeof(buffer)) > 0) {
    }
    return *this;
}

std::string Posix::devicePath(const std::string& name)
{
    return !name.empty() && name[0] == '/' ? name : "/dev/" + name;
}

}  // namespace t_transfer::uart
