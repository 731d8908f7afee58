// What a faulty or hostile board may send, and what must hold then: the
// program neither crashes, nor exhausts its memory, nor writes anything
// (to the board or to a file), nor holds its window for long; it says what
// it refused in the status bar and keeps what the page showed before.
//
// Each row names the page, what the board sends, what the user does then,
// and what must hold. Large inputs are made here, in the test.

#include "board-window.h"
#include "cost-probe.h"
#include "page-controls.h"
#include "row-name.h"

#include "board-limits.h"
#include "config/config.h"
#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"
#include "main-window.h"
#include "rest/bls.h"
#include "rest/camera.h"

#include <QAction>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// What the status bar says of a reply beyond the reply limit.
QString replyRefusal()
{
    return QString::fromStdString("the reply exceeds " + BoardLimits::bytesText(BoardLimits::replyBytes) +
                                  ", the most that lumidesk accepts from a board");
}

// A successful reply of `fields` that 40 MB of padding make too large:
// taken whole, it would be a reply the page uses.
Json::Value replyOf40MB(Json::Value fields)
{
    fields["pad"] = std::string(size_t(40) << 20, 'x');
    return replySuccess(fields);
}

// The capture folder of the Capture Image row, in the test's working
// directory; the capture preferences come back when the row's checks end.
QString captureFolder()
{
    return QDir::current().absoluteFilePath("captures");
}

// The Black Level Subtraction page's rows, as shown.
std::vector<double> blsShown(BoardWindow& board)
{
    std::vector<double> values;
    for (const char* row : {"Red", "Green.R", "Green.B", "Blue"}) {
        values.push_back(sliderRow(*board.page(0), row)->value());
    }
    return values;
}

std::vector<HostileCase> transferCases()
{
    const auto captureBefore = std::make_shared<cfg::Capture>();
    return {
        // The capture reply would name a board file that is there to be
        // downloaded (a picture the viewer opens without a word): only the
        // refusal keeps it out of the capture folder.
        {"CaptureReplyOf40MB", "Black Level Subtraction",
         [captureBefore](BoardWindow& board) {
             *captureBefore = config.preferences.capture;
             ASSERT_TRUE(QDir().mkpath(captureFolder()));
             config.preferences.capture.path = captureFolder();
             config.preferences.capture.snapshotType = rest::Camera::Rgb;
             board.boardWrite("RGB_20260302_140307.ppm", QByteArray("P6\n2 1\n255\n") + QByteArray(6, '\x7f'));
             Json::Value fields;
             fields["file.name"] = "RGB_20260302_140307.ppm";
             board.boardReplies(rest::Camera::Capture, replyOf40MB(fields));
         },
         [](BoardWindow& board) { board.action("Capture Image")->trigger(); }, replyRefusal(),
         [captureBefore](BoardWindow& board) {
             EXPECT_TRUE(QDir(captureFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                 << QDir(captureFolder()).entryList(QDir::AllEntries | QDir::Hidden).join(" ").toStdString();
             EXPECT_TRUE(board.action("Capture Image")->isEnabled());
             EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Camera::capture(...)"});
             for (const std::string& line : board.boardLog()) {
                 EXPECT_NE(line.rfind("GET ", 0), 0u) << line;
             }
             config.preferences.capture = *captureBefore;
         },
         // 2 s beyond the time-out of a page read, far below the capture's.
         4000},
        // The reply carries other values for every row: taken whole, it
        // would show them.
        {"PageReadReplyOf40MB", "Black Level Subtraction",
         [](BoardWindow& board) {
             rest::Bls().configSet(rest::Bls::Config{100, 300, 200, 400});
             board.refreshStatus();
             ASSERT_EQ(blsShown(board), (std::vector<double>{100, 200, 300, 400}));
             Json::Value fields;
             for (const char* key : {"red", "green.r", "green.b", "blue"}) {
                 fields[key] = 4000;
             }
             board.boardReplies(rest::Bls::ConfigGet, replyOf40MB(fields));
         },
         refresh, replyRefusal(),
         [](BoardWindow& board) {
             EXPECT_EQ(blsShown(board), (std::vector<double>{100, 200, 300, 400}));
             EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Bls::configGet(...)"});
         },
         // The read's time-out (2 s) and 2 s more.
         4000},
    };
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
