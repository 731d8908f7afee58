#pragma once

// A row of the hostile-board table (hostile-board-test.cpp): what a faulty
// or hostile board sends, what the user does then, and what must hold. The
// benchmark of the table's rows (bench/hostile-board-bench.cpp) runs the
// same rows to measure how long each holds the window.

#include "board-window.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lumidesk::test {

// A bound on how far the resident memory may rise while a row's action
// runs; none (0) leaves it unchecked.
struct MemoryRise {
    explicit MemoryRise(qint64 bytes = 0)
        : bytes(bytes)
    {
    }

    qint64 bytes;
};

struct HostileCase {
    std::string name{};
    // The page shown first, while the board is still healthy.
    QString page{};
    // What the board sends from then on: its files, its replies.
    std::function<void(BoardWindow&)> boardSends{};
    // What the user does then (by default: Refresh Status).
    std::function<void(BoardWindow&)> userDoes{};
    // What the status bar must say (a part of its text).
    QString message{};
    // What else must hold afterwards: nothing sent or written, the page's
    // values as they were.
    std::function<void(BoardWindow&)> holds{};
    // How far the memory may rise while the user's action runs (none: not
    // checked). How long the action holds the window is no verdict of a
    // test: the benchmark measures it.
    MemoryRise memoryRiseMax{};
};

// A row in test names and messages: its name.
inline void PrintTo(const HostileCase& row, std::ostream* pStream)
{
    *pStream << row.name;
}

// Every row of the table, in its order.
std::vector<HostileCase> hostileBoardCases();

}  // namespace lumidesk::test
