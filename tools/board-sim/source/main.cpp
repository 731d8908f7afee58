// lumidesk-board-sim: a simulated tuning server, for running lumidesk and
// its tests without a camera board.

#include "board-sim/server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <string>

namespace {

// The numbers come from a default-constructed Options, so the help text follows whatever defaults
// the server carries rather than repeating them by hand.
void usage(std::ostream& out)
{
    const board_sim::Server::Options defaults;
    // Whole mebibytes only: integer division drops the rest, so 1.5 MiB (1572864 bytes) prints as
    // "1 MiB".
    const auto mebibytes = [](size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; };
    // duration_cast truncates toward zero, so 1500 ms prints as "1 s".
    const auto seconds = [](std::chrono::milliseconds time) {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count()) + " s";
    };
    out << "Usage: lumidesk-board-sim [--port PORT] [--root DIR] [--simulate] [--history N]\n"
           "\n"
           "Serves the tuning protocol over HTTP on 127.0.0.1 like a camera board.\n"
           "\n"
           "  --port PORT   TCP port (default 8080; 0 picks a free one)\n"
           "  --root DIR    the board's file area (default: a fresh temporary folder,\n"
           "                removed when the server stops)\n"
           "  --simulate    answer every request with the message \"REST SIMULATE ON\"\n"
           "  --history N   keep the last N protocol exchanges in memory (default "
        << defaults.historyMax << ",\n"
        << "                and no more than " << mebibytes(defaults.historyBytesMax) << " of them; 0 keeps none)\n"
        << "  --help        this text\n"
           "\n"
           "Request documents may be up to "
        << mebibytes(defaults.requestMax) << " and uploads up to " << mebibytes(defaults.uploadMax)
        << ",\ncounted after gzip, deflate or br decoding. A request has " << seconds(defaults.headDeadline)
        << " for its\nline and headers, " << seconds(defaults.bodyDeadline) << " for its body and "
        << seconds(defaults.replyDeadline) << " for its reply.\n"
        << "Stops within a moment on SIGINT (Ctrl+C) or SIGTERM, whatever its clients do.\n";
}

// A decimal number up to `max`.
bool numberParse(const std::string& text, unsigned long max, unsigned long& number)
{
    // Only plain digits pass: no sign, space or "+", and nothing on empty text. At most nine
    // digits keeps the value under 1,000,000,000, which fits even a 32-bit unsigned long, so
    // std::stoul cannot throw out_of_range.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    number = std::stoul(text);
    // The parsed value is written even when it exceeds `max`; callers must check the result before
    // using it.
    return number <= max;
}

}  // namespace

// Arguments are taken in order, so a repeated option keeps its last value. An option that needs a
// value but comes last falls through to the unknown-argument branch.
int main(int argc, char** argv)
{
    board_sim::Server::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            usage(std::cout);
            return EXIT_SUCCESS;
        }
        if (argument == "--simulate") {
            options.isSimulate = true;
        } else if (argument == "--port" && i + 1 < argc) {
            unsigned long port = 0;
            if (!numberParse(argv[++i], 65535, port)) {
                std::cerr << "lumidesk-board-sim: not a port: " << argv[i] << "\n";
                return EXIT_FAILURE;
            }
            // numberParse has already capped the port at 65535, so it fits an int. A port of 0 is
            // accepted and makes the server pick a free one.
            options.port = static_cast<int>(port);
        } else if (argument == "--history" && i + 1 < argc) {
            unsigned long count = 0;
            if (!numberParse(argv[++i], 100000000, count)) {
                std::cerr << "lumidesk-board-sim: not a number of exchanges: " << argv[i] << "\n";
                return EXIT_FAILURE;
            }
            options.historyMax = count;
        } else if (argument == "--root" && i + 1 < argc) {
            options.root = argv[++i];
            // An empty root in Options makes the server create a temporary folder and remove it on
            // stop, so an explicit empty value is refused rather than taking that path.
            if (options.root.empty()) {
                std::cerr << "lumidesk-board-sim: --root needs a folder\n";
                return EXIT_FAILURE;
            }
        } else {
            std::cerr << "lumidesk-board-sim: unknown argument: " << argument << "\n";
            usage(std::cerr);
            return EXIT_FAILURE;
        }
    }

    // Large blocks (request bodies, their documents) go back to the system
    // when they are freed: a fixed threshold keeps glibc from raising it
    // after each large block and then holding on to such memory.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);

    // The signals are taken by sigwait() below, never by a handler; the
    // server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The mask must be set before the server is built and started, because only threads created
    // afterwards inherit it. A thread started earlier could receive SIGINT and take its default
    // action.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        board_sim::Server server(options);
        // start() throws when the port cannot be bound or served; the catch below turns that into
        // a message and a failing exit.
        server.start();
        std::cout << "lumidesk-board-sim: serving http://127.0.0.1:" << server.port() << "/ with the files in "
                  << server.root().string() << (options.isSimulate ? " (simulating)" : "") << std::endl;

        int signal = 0;
        // Blocks the main thread until SIGINT or SIGTERM arrives; `signal` tells which one it was.
        sigwait(&signals, &signal);
        std::cout << "lumidesk-board-sim: stopping (" << (signal == SIGINT ? "SIGINT" : "SIGTERM") << ")"
                  << std::endl;
        // After stop() the server is destroyed as the try block ends, and that removes the
        // temporary root if the server created one.
        server.stop();
    } catch (const std::exception& e) {
        // Covers failures from the constructor (a root that is not a folder, no temporary folder)
        // and from start().
        std::cerr << "lumidesk-board-sim: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
