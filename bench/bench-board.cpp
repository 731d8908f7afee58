/*
 * Holds one simulated board for the whole run, made on the first call to instance(): it starts the
 * server, builds an HTTP client holder from the server's configuration, and installs that holder
 * for the request layer.
 */
#include "bench-board.h"

#include "rest/abstract.h"


namespace bench {

BenchBoard& BenchBoard::instance()
{
    static BenchBoard board;
    return board;
}

BenchBoard::BenchBoard()
{
    board_sim::Server::Options options;
    // Port 0 lets the server take a free port, which url() reads back through port().
    options.port = 0;
    options.log = [](const std::string&) {};
    board = std::make_unique<board_sim::Server>(options);
    board->start();

    Json::Value configuration = board->configuration();
    transport = std::make_unique<t_transfer::ClientHolder>(
        t_transfer::ClientHolder::Http, [](const std::string&) {}, configuration);
    rest::Abstract::clientHolderSet(*transport);
}

std::string BenchBoard::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(board->port()) + path;
}

}  // namespace bench
