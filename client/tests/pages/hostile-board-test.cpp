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
#include "view-actions.h"

#include "board-limits.h"
#include "control/json-model.h"
#include "control/json-view.h"
#include "main-window.h"

#include <QDir>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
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

// What the board's 3A document holds while the board is healthy.
const QByteArray threeAHealthy = R"({"ae": {"mode": "adaptive", "set.point": 50}, "awb": {"gain": [1.5, 1, 1, 1.25]}})";

// A valid 3A document of at least `bytes` bytes, laid out as the board
// writes its own: an object of blocks, each with settings, switches, texts,
// arrays of numbers and a table of rows.
QByteArray threeADocument(size_t bytes)
{
    std::string text = "{\n";
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += std::string(i ? ",\n" : "") + "  \"block." + std::string(6 - std::min<size_t>(6, n.size()), '0') + n +
                "\": {\n    \"enable\": " + (i % 3 ? "true" : "false") + ",\n    \"mode\": \"adaptive " + n +
                "\",\n    \"set.point\": " + std::to_string(i % 255) + ",\n    \"damping\": 0.8" + n +
                ",\n    \"offset\": -" + n + ",\n    \"weights\": [0.0625, 0.125, 0.25, 0.5, 1, 0.5, 0.25, 0.125]," +
                "\n    \"gains\": {\"columns\": [\"lux\", \"gain\", \"name\"], \"rows\": [[100, 1.5, \"dark\"], [1000, "
                "2.25, \"room\"], [10000, 4, \"sun\"]]}\n  }";
    }
    return QByteArray::fromStdString(text + "\n}\n");
}

// A document of `bytes` bytes that is one array of the element `element`.
QByteArray threeAArrayOf(const std::string& element, size_t bytes)
{
    const size_t count = (bytes - 2) / (element.size() + 1);
    std::string text = "[";
    text.reserve(bytes);
    for (size_t i = 0; i < count; ++i) {
        text += (i ? "," : "") + element;
    }
    return QByteArray::fromStdString(text + "]");
}

// The page shows the healthy document first; then the board's document
// becomes `bytes()`. The memory that making it took goes back to the
// system, so that it does not hide what the page takes.
std::function<void(BoardWindow&)> threeABecomes(const std::function<QByteArray()>& bytes)
{
    return [bytes](BoardWindow& board) {
        board.boardWrite("3aconfig.json", threeAHealthy);
        board.refreshStatus();
        board.boardWrite("3aconfig.json", bytes());
        malloc_trim(0);
    };
}

// The row of the 3A page's tree with the key `key` below `parent` (every
// row below `parent` built, as when the user scrolls through them).
QModelIndex threeARow(BoardWindow& board, const QString& key, const QModelIndex& parent = QModelIndex())
{
    auto* pView = board.window().findChild<JsonView*>();
    if (pView == nullptr || pView->model() == nullptr) {
        ADD_FAILURE() << "no tree";
        return QModelIndex();
    }
    QAbstractItemModel& model = *pView->model();
    fetchAll(model, parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        if (model.index(row, 0, parent).data().toString() == key) {
            return model.index(row, 0, parent);
        }
    }
    return QModelIndex();
}

bool threeASaveIsOn(BoardWindow& board)
{
    return controlOf<QPushButton>(board.window(), "Save")->isEnabled();
}

// Nothing went to the board, and no oversized copy stays on this side.
void threeANothingSent(BoardWindow& board)
{
    EXPECT_TRUE(board.requests().empty());
    for (const std::string& line : board.boardLog()) {
        EXPECT_EQ(line.find("upload"), std::string::npos) << line;
    }
    for (const QFileInfo& folder : QDir::temp().entryInfoList({"lumidesk-3a-config-*"}, QDir::Dirs)) {
        const QFileInfo copy(QDir(folder.filePath()).filePath("3aconfig.json"));
        EXPECT_FALSE(copy.exists() && copy.size() > qint64(BoardLimits::documentBytes)) << copy.size();
    }
}

// After a refusal the page still shows the healthy document, Save stays
// off and nothing was sent.
void threeAKeepsWhatItShowed(BoardWindow& board)
{
    const QModelIndex ae = threeARow(board, "ae");
    ASSERT_TRUE(ae.isValid()) << "the healthy document is gone";
    EXPECT_EQ(threeARow(board, "set.point", ae).siblingAtColumn(1).data().toString(), "50");
    EXPECT_TRUE(threeARow(board, "awb").isValid());
    EXPECT_FALSE(threeASaveIsOn(board));
    threeANothingSent(board);
}

// After a document within the limits the page shows it, and Save is on.
std::function<void(BoardWindow&)> threeAShows(const QString& firstKey)
{
    return [firstKey](BoardWindow& board) {
        EXPECT_FALSE(board.statusText().contains("3A Config")) << board.statusText().left(300).toStdString();
        auto* pView = board.window().findChild<JsonView*>();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->model()->index(0, 0).data().toString(), firstKey);
        // Rows only for what is in sight.
        EXPECT_LE(pView->model()->rowCount(), 4 * JsonModel::RowsPerFetch);
        EXPECT_TRUE(threeASaveIsOn(board));
        threeANothingSent(board);
    };
}

constexpr size_t threeAMiB = size_t(1) << 20;

std::vector<HostileCase> threeACases()
{
    return {
        // Too large: not even read (the memory bound says so).
        {"ThreeADocumentOverTheSizeLimit", "3A Config",
         threeABecomes([] {
             QByteArray text = threeADocument(17 * threeAMiB - 4096);
             return text.append(QByteArray(int(17 * threeAMiB) - text.size(), ' '));
         }),
         refresh,
         "3A Config: 3aconfig.json from the board (17 MiB) exceeds 16 MiB, the most that lumidesk accepts from a "
         "board; nothing was loaded",
         threeAKeepsWhatItShowed, 2000, qint64(16 * threeAMiB)},
        {"ThreeAHundredMegabytesOfNonJson", "3A Config",
         threeABecomes([] { return QByteArray(100000000, 'x').prepend("<html>"); }), refresh,
         "3A Config: 3aconfig.json from the board (100000006 bytes) exceeds 16 MiB", threeAKeepsWhatItShowed, 2000,
         qint64(16 * threeAMiB)},
        // Too deep: the reader stops at the limit.
        {"ThreeAObjectsNestedAHundredThousandDeep", "3A Config",
         threeABecomes([] { return QByteArray::fromStdString(repeated("{\"k\": ", 100000) + repeated("}", 100000)); }),
         refresh,
         "3A Config: the nesting of 3aconfig.json from the board exceeds 256 levels, the most that lumidesk accepts "
         "from a board; nothing was loaded",
         threeAKeepsWhatItShowed, 2000},
        {"ThreeAArraysNestedAHundredThousandDeep", "3A Config",
         threeABecomes([] { return QByteArray::fromStdString(repeated("[", 100000) + repeated("]", 100000)); }),
         refresh, "3A Config: the nesting of 3aconfig.json from the board exceeds 256 levels",
         threeAKeepsWhatItShowed, 2000},
        // Within the size limit but damaged at its very end: read through,
        // then refused. (Reading 16 MiB holds the window about 0.5 s in a
        // release build, the bound leaves room for the sanitizers' build.)
        {"ThreeACutOffJustUnderTheSizeLimit", "3A Config",
         threeABecomes([] {
             const QByteArray text = threeADocument(16 * threeAMiB - 4096);
             return text.left(text.lastIndexOf('}'));
         }),
         refresh, "3A Config: 3aconfig.json from the board is damaged", threeAKeepsWhatItShowed, 4000},
        // Within the limits: shown within the time bound, in a small
        // multiple of the document's size (about 7 for a document like
        // the board's own, in 0.3 s in a release build; the worst shapes,
        // arrays of tiny numbers or of empty objects, take about 20 and 28
        // times their size and 0.7 s, and their bound leaves room for the
        // sanitizers' build).
        {"ThreeAValidTenMegabytes", "3A Config", threeABecomes([] { return threeADocument(10 * threeAMiB); }),
         refresh, "", threeAShows("block.000000"), 2000, qint64(10 * 10 * threeAMiB)},
        {"ThreeAValidTenMegabytesOfTinyNumbers", "3A Config",
         threeABecomes([] { return threeAArrayOf("0", 10 * threeAMiB); }), refresh, "", threeAShows("0"), 4000,
         qint64(24 * 10 * threeAMiB)},
        {"ThreeAValidTenMegabytesOfEmptyObjects", "3A Config",
         threeABecomes([] { return threeAArrayOf("{}", 10 * threeAMiB); }), refresh, "", threeAShows("0"), 4000,
         qint64(32 * 10 * threeAMiB)},
        // A text and a key of megabytes: shown cut (the window drawn with
        // them counts too), kept whole.
        {"ThreeAMegabytesOfTextInOneCell", "3A Config",
         threeABecomes([] {
             return QByteArray::fromStdString(R"({"a": 1, ")" + std::string(threeAMiB, 'k') + R"(": 2, "long": ")" +
                                              std::string(14 * threeAMiB, 'x') + R"("})");
         }),
         [](BoardWindow& board) {
             board.refreshStatus();
             board.window().grab();
         },
         "",
         [](BoardWindow& board) {
             threeAShows("a")(board);
             auto* pView = board.window().findChild<JsonView*>();
             ASSERT_NE(pView, nullptr);
             const QString text = pView->model()->index(2, 1).data().toString();
             EXPECT_TRUE(text.startsWith("xxx") && text.endsWith(cutMark)) << text.size();
             EXPECT_LE(text.size(), int(BoardLimits::cellTextBytes) + 1);
             EXPECT_TRUE(pView->model()->index(1, 0).data().toString().endsWith(cutMark));
         },
         2000},
    };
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
