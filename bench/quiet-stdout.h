#pragma once

namespace bench {

// Sends standard output to /dev/null while it lives: the transport traces
// every request there, and the benchmark's own report must stay readable.
// The cost of the trace (a write per line) is still paid.
class QuietStdout {
public:
    QuietStdout();
    ~QuietStdout();

    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved = -1;
};

}  // namespace bench
