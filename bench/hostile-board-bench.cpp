// The rows of the hostile-board table (client/tests/pages/hostile-board-test.cpp),
// timed: for each row, how long the user's action holds the window and how
// far the resident memory rises meanwhile, beside the same page reading a
// healthy reply (Refresh Status on a healthy board), in turn within one
// benchmark. The tests check what a row must do; how long it takes is
// measured here, as a ratio to the healthy read.

#include "comparison.h"
#include "hostile-case.h"
#include "process-memory.h"
#include "quiet-stdout.h"

#include "board-window.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {
namespace {

using lumidesk::test::BoardWindow;
using lumidesk::test::ChipPage;
using lumidesk::test::HostileCase;

// A fresh working folder for one window and its board, the one before
// restored when it goes.
class WorkFolder {
public:
    WorkFolder()
        : before(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
    }

    ~WorkFolder() { QDir::setCurrent(before); }

    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    QTemporaryDir folder;
    QString before;
};

// What one user action cost: wall and CPU time of the window's thread, in
// seconds, and the rise of the resident memory above where it stood, at its
// highest, in bytes.
struct ActionCost {
    double wall = 0.0;
    double cpu = 0.0;
    double memoryRise = 0.0;
};

// The page of `row` on a board that becomes hostile as the row says (or
// stays healthy), then the user's action (on a healthy board: Refresh
// Status), measured.
ActionCost actionCost(const HostileCase& row, bool isHostile)
{
    QuietStdout quiet;
    WorkFolder folder;
    BoardWindow board(QVector<ChipPage>{{row.page}});
    board.showPage(row.page);
    if (isHostile && row.boardSends) {
        row.boardSends(board);
    }
    board.requestsClear();
    ActionCost cost;
    cost.memoryRise = double(lumidesk::test::residentRiseOf([&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpu();
        if (isHostile && row.userDoes) {
            row.userDoes(board);
        } else {
            board.refreshStatus();
        }
        cost.cpu = threadCpu() - cpuStart;
        cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }));
    return cost;
}

// The row's action and the healthy read in turn (which goes first
// alternates), each on a window of its own.
void paired(benchmark::State& state, const HostileCase& row)
{
    PairedTimes times;
    double rise = 0.0;
    double peerRise = 0.0;
    const auto oursOnce = [&] {
        const ActionCost cost = actionCost(row, true);
        times.ours += cost.wall;
        times.oursCpu += cost.cpu;
        rise += cost.memoryRise;
    };
    const auto peerOnce = [&] {
        const ActionCost cost = actionCost(row, false);
        times.peer += cost.wall;
        times.peerCpu += cost.cpu;
        peerRise += cost.memoryRise;
        return true;
    };
    inTurn(state, oursOnce, peerOnce);
    times.countersSet(state);
    const double count = static_cast<double>(state.iterations());
    if (count > 0) {
        state.counters["rise.MiB"] = rise / count / (1 << 20);
        state.counters["peer.rise.MiB"] = peerRise / count / (1 << 20);
    }
}

}  // namespace

// Registers a paired benchmark and a line of the ratio table for every row
// of the table: "hostile/<row>".
void hostileBoardRegister()
{
    for (const HostileCase& row : lumidesk::test::hostileBoardCases()) {
        const std::string name = "hostile/" + row.name;
        benchmark::RegisterBenchmark(name.c_str(), [row](benchmark::State& state) { paired(state, row); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        Comparison comparison{"hostile board, " + row.name, name, "", "healthy read, same page"};
        comparison.isPaired = true;
        Comparison::add(comparison);
    }
}

}  // namespace bench
