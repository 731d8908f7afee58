#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace lumidesk::test {

// A program of the project run as a child process, as a user starts it:
// its arguments, environment changes and working directory, its standard
// output read through a pipe. A child still running when the object goes is
// killed.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments;
        // Set (or, with an empty value, removed) in the child's environment.
        std::map<std::string, std::string> environment;
        // Empty: the parent's working directory.
        std::string workingDirectory;
    };

    ChildProcess(const std::string& program, const Options& options);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads standard output until it holds `text` or `timeout` has passed;
    // true when it was found. What was read stays in output().
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout);
    const std::string& output() const { return outputText; }

    // Sends `signal` and waits up to `timeout` for the child to end; its
    // wait status, or -1 when it did not end in time (it is killed then).
    int stop(int signal, std::chrono::milliseconds timeout);

    pid_t pid() const { return childPid; }

private:
    void drain(int timeoutMs);

    pid_t childPid = -1;
    int outputFd = -1;
    std::string outputText;
};

}  // namespace lumidesk::test
