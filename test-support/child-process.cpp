/*
 * Runs a program as a child process with its standard output sent into a pipe, so tests can wait
 * for text in that output and then stop the process. The constructor forks and execs. drain adds
 * whatever output is ready to outputText, which waitFor searches and stop keeps filling while it
 * waits. The destructor kills and reaps any child that stop has not reaped, then closes the pipe.
 */
#include "child-process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace lumidesk::test {

ChildProcess::ChildProcess(const std::string& program, const Options& options)
{
    int fds[2];
    // O_CLOEXEC closes both ends in the exec'd program, but the dup2 copy on stdout lacks the
    // flag, so output still reaches the pipe.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create a pipe for the child's output");
    }
    childPid = ::fork();
    if (childPid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error("cannot start " + program);
    }
    if (childPid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        for (const auto& [name, value] : options.environment) {
            // An empty value removes the variable instead of setting it to an empty string.
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        // Exit status 126 means chdir failed and 127 means execv returned, so the parent can tell
        // them apart.
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
            ::_exit(126);
        }
        // These are copies because execv needs mutable char pointers; argv[0] is the program path.
        std::vector<std::string> arguments = options.arguments;
        std::vector<char*> argv;
        std::string name = program;
        argv.push_back(name.data());
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    outputFd = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (childPid > 0) {
        ::kill(childPid, SIGKILL);
        ::waitpid(childPid, nullptr, 0);
    }
    if (outputFd >= 0) {
        ::close(outputFd);
    }
}

void ChildProcess::drain(int timeoutMs)
{
    pollfd descriptor{outputFd, POLLIN, 0};
    // Returns on timeout or poll error, and one call reads at most 4096 bytes.
    if (::poll(&descriptor, 1, timeoutMs) <= 0) {
        return;
    }
    char buffer[4096];
    const ssize_t count = ::read(outputFd, buffer, sizeof buffer);
    if (count > 0) {
        outputText.append(buffer, size_t(count));
    }
}

bool ChildProcess::waitFor(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (outputText.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // Waits at most 100 ms per call so the deadline is checked again; with 250 ms left it
        // waits 100.
        drain(int(std::min<long long>(left.count(), 100)));
    }
    return true;
}

int ChildProcess::stop(int signal, std::chrono::milliseconds timeout)
{
    ::kill(childPid, signal);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(childPid, &status, WNOHANG);
        if (done == childPid) {
            // Marking the child as reaped makes the destructor skip kill and waitpid; the raw wait
            // status is returned, or -1 if the deadline passes first.
            childPid = -1;
            drain(0);
            return status;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        drain(20);
    }
}

}  // namespace lumidesk::test
