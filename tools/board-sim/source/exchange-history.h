#pragma once

#include "board-sim/server.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace board_sim {

// The latest protocol exchanges of a server, oldest first: no more than
// `countMax` of them, and no more than `bytesMax` of memory for their
// documents together. An exchange that alone is heavier than that keeps
// only the request's "function", "id" and "generation" and the reply's
// "error" and "message".
class ExchangeHistory {
public:
    ExchangeHistory(size_t countMax, size_t bytesMax);

    void add(Server::Exchange exchange);
    std::vector<Server::Exchange> list() const;
    std::optional<Server::Exchange> last() const;

    // About the memory that a document takes.
    static size_t weightOf(const Json::Value& jValue);

private:
    struct Entry {
        Server::Exchange exchange;
        size_t bytes = 0;
    };

    const size_t countMax;
    const size_t bytesMax;
    mutable std::mutex mutex;
    std::deque<Entry> entries;
    size_t bytes = 0;
    // Every exchange added so far, kept or not.
    uint64_t added = 0;
};

}  // namespace board_sim
