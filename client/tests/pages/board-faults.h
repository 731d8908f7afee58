#pragma once

#include "http-test-server.h"

#include "board-sim/board.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MainWindow;

namespace lumidesk::test {

// A tuning server that answers like the simulated board, except for the
// requests a test makes fail: an error reply, or a record of the wrong
// size. It is an HTTP test server in front of a simulated board of its
// own; connect() points a main window's transport at it.
//
//     BoardFaults faults;
//     faults.error("rest::Ae::configGet(...)", "AE is busy");
//     faults.connect(board.window());
//     board.refreshStatus();   // "Server: AE is busy"
class BoardFaults {
public:
    BoardFaults();
    ~BoardFaults();

    // Requests of that "function" get `jReply` as it is.
    void answer(const std::string& function, const Json::Value& jReply);
    // ... a failure with that "message".
    void error(const std::string& function, const std::string& message);
    // ... a success whose record `key` holds `size` bytes.
    void recordSize(const std::string& function, const std::string& key, unsigned int size);

    void connect(MainWindow& window);

    // The request documents received, oldest first.
    std::vector<Json::Value> requests() const;

private:
    board_sim::Board board;
    mutable std::mutex mutex;
    std::map<std::string, Json::Value> replies;
    std::vector<Json::Value> received;
    std::unique_ptr<HttpTestServer> pServer;
};

}  // namespace lumidesk::test
