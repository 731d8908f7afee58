// lumidesk-board-sim: a simulated tuning server, for running lumidesk and
// its tests without a camera board.

#include "board-sim/server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

void usage(std::ostream& out)
{
    out << "Usage: lumidesk-board-sim [--port PORT] [--root DIR] [--simulate]\n"
           "\n"
           "Serves the tuning protocol over HTTP on 127.0.0.1 like a camera board.\n"
           "\n"
           "  --port PORT   TCP port (default 8080; 0 picks a free one)\n"
           "  --root DIR    the board's file area (default: a fresh temporary folder,\n"
           "                removed when the server stops)\n"
           "  --simulate    answer every request with the message \"REST SIMULATE ON\"\n"
           "  --help        this text\n"
           "\n"
           "Stops cleanly on SIGINT (Ctrl+C) or SIGTERM.\n";
}

bool portParse(const std::string& text, int& port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(text);
    return port <= 65535;
}

}  // namespace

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
            if (!portParse(argv[++i], options.port)) {
                std::cerr << "lumidesk-board-sim: not a port: " << argv[i] << "\n";
                return EXIT_FAILURE;
            }
        } else if (argument == "--root" && i + 1 < argc) {
            options.root = argv[++i];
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

    // The signals are taken by sigwait() below, never by a handler; the
    // server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        board_sim::Server server(options);
        server.start();
        std::cout << "lumidesk-board-sim: serving http://127.0.0.1:" << server.port() << "/ with the files in "
                  << server.root().string() << (options.isSimulate ? " (simulating)" : "") << std::endl;

        int signal = 0;
        sigwait(&signals, &signal);
        std::cout << "lumidesk-board-sim: stopping (" << (signal == SIGINT ? "SIGINT" : "SIGTERM") << ")"
                  << std::endl;
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "lumidesk-board-sim: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
