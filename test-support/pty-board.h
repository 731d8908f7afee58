#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>
#include <utility>
#include <vector>

namespace lumidesk::test {

// How the board answers one request: pieces written in turn, each after
// its pause in ms; pieces without a pause between them go out in one write.
// No pieces: the board stays silent. A board console with echo on first
// writes the request back, in `echoPieces` pieces `echoPauseMs` apart.
struct PtyAnswer {
    std::vector<std::pair<int, std::string>> pieces;
    int echoPieces = 0;
    int echoPauseMs = 0;

    static PtyAnswer atOnce(const std::string& text);
    static PtyAnswer late(int delayMs, const std::string& text);
    static PtyAnswer split(const std::string& first, int pauseMs, const std::string& second);
    static PtyAnswer never();
    // `text` cut into `pieces` pieces of about equal size, each after `pauseMs`.
    static PtyAnswer inPieces(const std::string& text, int pieces, int pauseMs);
    // `answer` after the request's own text: in one write with the
    // answer's first piece when neither waits.
    static PtyAnswer echoed(PtyAnswer answer, int pieces = 1, int pauseMs = 0);
};

// A fake board at the far end of a pseudo-terminal. The client opens
// path(); the board reads what the client writes, takes every whole JSON
// document as one request and answers it with the next scripted answer
// (no answer once the script has run out).
class PtyBoard {
public:
    // A board that does not read leaves everything the client writes on
    // the line, so the line fills up.
    explicit PtyBoard(bool isReading = true);
    ~PtyBoard();

    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    // The device the client opens, such as "/dev/pts/3".
    const std::string& path() const { return name; }

    void answerAdd(PtyAnswer answer);
    // Writes bytes on the line at once, whether or not anyone asked.
    void send(const std::string& bytes);
    // Closes the board's end: the client sees a hang-up.
    void hangUp();

    // The line settings the client left on the terminal.
    termios settings() const;

    // The requests received so far, each exactly as its bytes arrived.
    std::vector<std::string> requests() const;
    // Waits until `count` requests have arrived; false after `timeoutMs`.
    bool requestsWait(size_t count, int timeoutMs) const;
    // How many bytes the client's end of the line holds that no one has
    // read yet (what send() wrote reaches it a moment later).
    size_t inputPending() const;

private:
    void run();
    bool pause(int ms);
    bool writeAll(const std::string& bytes);
    void stop();

    int master = -1;
    int slave = -1;
    std::string name;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool isStopping = false;
    std::deque<PtyAnswer> script;
    std::vector<std::string> received;
    std::string pending;
};

}  // namespace lumidesk::test
