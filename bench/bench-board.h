#pragma once

#include "board-sim/server.h"
#include "transfer-client.h"

#include <memory>
#include <string>

namespace bench {

// The simulated board in-process on a free port, with the request layer's
// transport set to it; one for the whole run, made on first use.
class BenchBoard {
public:
    static BenchBoard& instance();

    board_sim::Server& server() { return *board; }
    t_transfer::ClientHolder& holder() { return *transport; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;

private:
    BenchBoard();

    std::unique_ptr<board_sim::Server> board;
    std::unique_ptr<t_transfer::ClientHolder> transport;
};

}  // namespace bench
