/*
 * A pseudo-terminal pair acts as the board: the client uses the slave end named by path(), while a
 * reader thread on the master end gathers bytes into `pending` until they parse as one JSON
 * document, records it and writes the next scripted answer. The mutex guards the script, the
 * records, `pending` and isStopping. The condition variable `changed` both signals new requests to
 * requestsWait() and wakes scripted pauses when stop() sets isStopping. Answers are written
 * outside the lock, so tests can add answers or read requests while a reply is being paced.
 */
#include "pty-board.h"

#include <json/reader.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace lumidesk::test {

namespace {

// Any parse error, text that breaks off mid-document included, counts as not whole, so the reader
// keeps collecting.
bool isWholeDocument(const std::string& text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
}

// `text` cut into `count` pieces of about equal size, the first after
// `firstMs`, the others after `pauseMs`.
std::vector<std::pair<int, std::string>> cut(const std::string& text, int count, int firstMs, int pauseMs)
{
    std::vector<std::pair<int, std::string>> pieces;
    // A zero or negative count gives no pieces. Example: 10 bytes in 3 pieces give bounds 0, 3, 6
    // and 10, so pieces of 3, 3 and 4 bytes.
    const size_t total = static_cast<size_t>(std::max(count, 0));
    for (size_t index = 0; index < total; ++index) {
        const size_t begin = text.size() * index / total;
        const size_t end = text.size() * (index + 1) / total;
        pieces.emplace_back(index == 0 ? firstMs : pauseMs, text.substr(begin, end - begin));
    }
    return pieces;
}

// The pieces to write for `answer` to `request`: the echo first, then the
// answer, each run of pieces without a pause between them joined into one.
std::vector<std::pair<int, std::string>> writesOf(const PtyAnswer& answer, const std::string& request)
{
    // The echo goes first, its first piece without a pause. Example: echoed(atOnce("OK")) on
    // request "{}" gives (0,"{}") and (0,"OK"), which join into the single write "{}OK".
    std::vector<std::pair<int, std::string>> pieces = cut(request, answer.echoPieces, 0, answer.echoPauseMs);
    pieces.insert(pieces.end(), answer.pieces.begin(), answer.pieces.end());

    std::vector<std::pair<int, std::string>> writes;
    for (const auto& piece : pieces) {
        // A zero-pause piece joins the write before it; the first piece always opens a write,
        // whatever its pause.
        if (!writes.empty() && piece.first == 0) {
            writes.back().second += piece.second;
        } else {
            writes.push_back(piece);
        }
    }
    return writes;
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

PtyAnswer PtyAnswer::inPieces(const std::string& text, int pieces, int pauseMs)
{
    // Unlike an echo, the first piece here also waits `pauseMs`.
    return PtyAnswer{cut(text, pieces, pauseMs, pauseMs)};
}

PtyAnswer PtyAnswer::echoed(PtyAnswer answer, int pieces, int pauseMs)
{
    answer.echoPieces = pieces;
    answer.echoPauseMs = pauseMs;
    return answer;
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
    // openpty writes the slave's device name here and applies the termios above to the new pair.
    char path[256] = {};
    if (openpty(&master, &slave, path, &cooked, nullptr) != 0) {
        throw std::runtime_error("pty board: openpty failed");
    }
    name = path;
    // Without this thread nothing takes bytes off the master end; stop() still works because the
    // thread is then not joinable.
    if (isReading) {
        thread = std::thread([this] { run(); });
    }
}

PtyBoard::~PtyBoard()
{
    // The reader is stopped before the descriptors it polls and writes on are closed; after
    // hangUp() master is -1 and is not closed again.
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
    // The reader is joined first so it never polls or writes a closed descriptor; setting master
    // to -1 keeps the destructor from closing it a second time.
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
    // Woken by the reader's notify after each new request; the predicate also counts requests that
    // arrived before the call.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received.size() >= count; });
}

size_t PtyBoard::inputPending() const
{
    int pending = 0;
    // FIONREAD on the slave counts the bytes queued for the client to read; a failed ioctl reads
    // as 0.
    return ioctl(slave, FIONREAD, &pending) == 0 ? static_cast<size_t>(pending) : 0;
}

void PtyBoard::run()
{
    char buffer[4096];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The flag is checked every round, and poll's 20 ms timeout bounds how long stop()
            // waits for the thread to notice it.
            if (isStopping) {
                return;
            }
        }
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, 20) <= 0 || (entry.revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t count = read(master, buffer, sizeof(buffer));
        // A failed or empty read is skipped and polling goes on.
        if (count <= 0) {
            continue;
        }

        std::vector<std::pair<int, std::string>> writes;
        bool isRequest = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending.append(buffer, static_cast<size_t>(count));
            // Bytes gather across reads until the whole text parses; it then becomes one request
            // and the buffer starts afresh. A request that comes after the script has run out is
            // still recorded, just not answered.
            if (isWholeDocument(pending)) {
                received.push_back(pending);
                isRequest = true;
                if (!script.empty()) {
                    writes = writesOf(script.front(), pending);
                    script.pop_front();
                }
                pending.clear();
            }
        }
        if (isRequest) {
            // Notified after the lock is released.
            changed.notify_all();
        }
        for (const auto& piece : writes) {
            // A stop during a pause, or a failed write, ends the reader thread.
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
    // Shares `changed` with requestsWait(); stop() notifying it ends the pause early and makes
    // this return false.
    return !changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return isStopping; });
}

bool PtyBoard::writeAll(const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from `written`; EINTR retries
        // and any other error fails.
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
    // A failed tcgetattr leaves the zeroed settings.
    tcgetattr(slave, &line);
    return line;
}

void PtyBoard::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A second call (hangUp() and then the destructor) finds the thread no longer joinable and
        // only sets the flag again.
        isStopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace lumidesk::test
