// What a faulty or hostile board may send, and what must hold then: the
// program neither crashes, nor exhausts its memory, nor writes anything
// (to the board or to a file), nor holds its window for long; it says what
// it refused in the status bar and keeps what the page showed before.
//
// Each row names the page, what the board sends, what the user does then,
// and what must hold. Large inputs are made here, in the test.

#include "board-window.h"
#include "cost-probe.h"
#include "row-name.h"

#include "board-limits.h"
#include "main-window.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lumidesk::test {
namespace {

using t_common::BoardLimits;

const QString cutMark = QString(QChar(0x2026));
const std::string rightToLeftOverride = "\xE2\x80\xAE";

struct HostileCase {
    std::string name;
    // The page shown first, while the board is still healthy.
    QString page;
    // What the board sends from then on: its files, its replies.
    std::function<void(BoardWindow&)> boardSends;
    // What the user does then (by default: Refresh Status).
    std::function<void(BoardWindow&)> userDoes;
    // What the status bar must say (a part of its text).
    QString message;
    // What else must hold afterwards: nothing sent or written, the page's
    // values as they were.
    std::function<void(BoardWindow&)> holds;
    // The longest the user's action may hold the window.
    qint64 blockedMsMax = 10000;
    // How far the memory may rise meanwhile (0: not checked).
    qint64 memoryRiseMax = 0;
};

void refresh(BoardWindow& board)
{
    board.refreshStatus();
}

std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The status bar ---------------------------------------------------------

std::vector<HostileCase> statusBarCases()
{
    return {
        {"MegabyteMessageIsCut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "refused " + std::string(1 << 20, 'x'));
         },
         refresh, "Server: refused xxx",
         [](BoardWindow& board) {
             const QString text = board.statusText();
             EXPECT_TRUE(text.endsWith(cutMark)) << text.right(20).toStdString();
             EXPECT_LE(text.toUtf8().size(), qsizetype(BoardLimits::statusTextBytes));
         },
         2000},
        {"BidiControlIsWrittenOut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "evil " + rightToLeftOverride + "evil");
         },
         refresh, "Server: evil \\u202eevil"},
    };
}

// Transfers: replies and downloads ----------------------------------------

std::vector<HostileCase> transferCases()
{
    return {};
}

// The 3A document ---------------------------------------------------------

std::vector<HostileCase> threeACases()
{
    return {};
}

// The calibration data ----------------------------------------------------

std::vector<HostileCase> calibrationDataCases()
{
    return {};
}

// The ISP register page ---------------------------------------------------

std::vector<HostileCase> ispRegisterCases()
{
    return {};
}

// Menus of board files, pictures ------------------------------------------

std::vector<HostileCase> filesAndPicturesCases()
{
    return {};
}

// ------------------------------------------------------------------------

std::vector<HostileCase> allCases()
{
    std::vector<HostileCase> cases;
    for (const auto& table : {statusBarCases(), transferCases(), threeACases(), calibrationDataCases(),
                              ispRegisterCases(), filesAndPicturesCases()}) {
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

class HostileBoard : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBoard, IsRefusedAndCostsLittle)
{
    const HostileCase& row = GetParam();
    BoardWindow board(QVector<ChipPage>{{row.page}});
    board.showPage(row.page);
    if (row.boardSends) {
        row.boardSends(board);
    }
    board.requestsClear();

    const Cost cost = costOf([&] { (row.userDoes ? row.userDoes : refresh)(board); });

    EXPECT_TRUE(board.statusText().contains(row.message))
        << "status bar: " << board.statusText().left(300).toStdString();
    EXPECT_LE(cost.blockedMs, blockedBoundMs(row.blockedMsMax));
    if (row.memoryRiseMax > 0 && !isSanitized()) {
        EXPECT_LE(cost.memoryRiseBytes, row.memoryRiseMax);
    }
    if (row.holds) {
        row.holds(board);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBoard, ::testing::ValuesIn(allCases()), RowName());

}  // namespace
}  // namespace lumidesk::test
