#include "pty-board.h"

#include <json/reader.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace lumidesk::test {

namespace {

bool isWholeDocument(const std::string& text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
}

}  // namespace

PtyAnswer PtyAnswer::atOnce(const std::string& text)
{
    return PtyAnswer{{{0, text}}};
}

PtyAnswer PtyAnswer::late(int delayMs, const std::string& text)
{
    return PtyAnswer{{{delayMs, text}}};
}

PtyAnswer PtyAnswer::split(const std::string& first, int pauseMs, const std::string& second)
{
    return PtyAnswer{{{0, first}, {pauseMs, second}}};
}

PtyAnswer PtyAnswer::never()
{
    return PtyAnswer{};
}

PtyBoard::PtyBoard(bool isReading)
{
    // The line starts cooked, as a fresh terminal does (line editing, echo,
    // output processing, software flow control), and with 7 data bits,
    // parity, two stop bits and hardware flow control on top: a client has
    // to set every part of the line it relies on.
    termios cooked{};
    cooked.c_iflag = ICRNL | INLCR | IXON | IXOFF | ISTRIP | INPCK;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS | HUPCL;
    cooked.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    cfsetispeed(&cooked, B9600);
    cfsetospeed(&cooked, B9600);
    char path[256] = {};
    if (openpty(&master, &slave, path, &cooked, nullptr) != 0) {
        throw std::runtime_error("pty board: openpty failed");
    }
    name = path;
    if (isReading) {
        thread = std::thread([this] { run(); });
    }
}

PtyBoard::~PtyBoard()
{
    stop();
    if (master >= 0) {
        close(master);
    }
    close(slave);
}

void PtyBoard::answerAdd(PtyAnswer answer)
{
    std::lock_guard<std::mutex> lock(mutex);
    script.push_back(std::move(answer));
}

void PtyBoard::send(const std::string& bytes)
{
    if (!writeAll(bytes)) {
        throw std::runtime_error("pty board: write failed");
    }
}

void PtyBoard::hangUp()
{
    stop();
    close(master);
    master = -1;
}

std::vector<std::string> PtyBoard::requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

bool PtyBoard::requestsWait(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received.size() >= count; });
}

void PtyBoard::run()
{
    char buffer[4096];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (isStopping) {
                return;
            }
        }
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, 20) <= 0 || (entry.revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t count = read(master, buffer, sizeof(buffer));
        if (count <= 0) {
            continue;
        }

        PtyAnswer answer;
        bool isRequest = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending.append(buffer, static_cast<size_t>(count));
            if (isWholeDocument(pending)) {
                received.push_back(pending);
                pending.clear();
                isRequest = true;
                if (!script.empty()) {
                    answer = script.front();
                    script.pop_front();
                }
            }
        }
        if (isRequest) {
            changed.notify_all();
        }
        for (const auto& piece : answer.pieces) {
            if (!pause(piece.first)) {
                return;
            }
            if (!writeAll(piece.second)) {
                return;
            }
        }
    }
}

bool PtyBoard::pause(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    return !changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return isStopping; });
}

bool PtyBoard::writeAll(const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(master, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

termios PtyBoard::settings() const
{
    termios line{};
    tcgetattr(slave, &line);
    return line;
}

void PtyBoard::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        isStopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace lumidesk::test
