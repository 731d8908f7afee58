// What a faulty or hostile board may send, and what must hold then: the
// program neither crashes, nor exhausts its memory, nor writes anything
// (to the board or to a file); it says what it refused in the status bar
// and keeps what the page showed before.
//
// Each row names the page, what the board sends, what the user does then,
// and what must hold. Large inputs are made here, in the test. How long a
// row's action holds the window depends on the machine and its load: the
// benchmark of the rows (bench/hostile-board-bench.cpp) measures it against
// the same page reading a healthy reply.

#include "board-access-test-support.h"
#include "board-window.h"
#include "hostile-case.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "process-memory.h"
#include "row-name.h"
#include "user-actions.h"
#include "view-actions.h"

#include "board-limits.h"
#include "config/config.h"
#include "control/dom-tree-widget.h"
#include "control/json-model.h"
#include "control/json-view.h"
#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"
#include "image-viewer/image-viewer-main-window.h"
#include "json-app.h"
#include "main-window.h"
#include "module/image-widget.h"
#include "module/input-widget.h"
#include "module/isp-register-widget.h"
#include "module/sensor-widget.h"
#include "rest/bls.h"
#include "rest/camera.h"
#include "rest/sensor.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTreeView>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace lumidesk::test {
namespace {

using t_common::BoardLimits;

const QString cutMark = QString(QChar(0x2026));
const std::string rightToLeftOverride = "\xE2\x80\xAE";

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
         }},
        {"BidiControlIsWrittenOut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "evil " + rightToLeftOverride + "evil");
         },
         refresh, "Server: evil \\u202eevil"},
        {"MessageOfSeveralLinesReadsOnInOneLine", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "first\r\nsecond\nthird\rfourth\x1b[2J\n\n");
         },
         refresh, "",
         [](BoardWindow& board) { EXPECT_EQ(board.statusText(), "Server: first second third fourth\\x1b[2J"); }},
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

// What the status bar says of a reply beyond the value limit.
QString valuesRefusal()
{
    return QString::fromStdString("the reply exceeds " + std::to_string(BoardLimits::replyValues) +
                                  " values, the most that lumidesk accepts from a board");
}

// The exact text of a Black Level Subtraction reply that carries `value`
// for every row and an array of `zeros` zeros: 7 + `zeros` values.
std::string blsReplyWithZeros(int value, size_t zeros)
{
    std::string text = R"({"error":0,"red":)" + std::to_string(value) + R"(,"green.r":)" + std::to_string(value + 100) +
                       R"(,"green.b":)" + std::to_string(value + 200) + R"(,"blue":)" + std::to_string(value + 300) +
                       R"(,"pad":[)";
    text.reserve(text.size() + 2 * zeros + 2);
    for (size_t i = 0; i < zeros; ++i) {
        text += i ? ",0" : "0";
    }
    return text + "]}";
}

// The Black Level Subtraction page shows 100 to 400 from the board; its
// read then gets `reply`.
std::function<void(BoardWindow&)> blsReadGets(const std::function<std::string()>& reply)
{
    return [reply](BoardWindow& board) {
        rest::Bls().configSet(rest::Bls::Config{100, 300, 200, 400});
        board.refreshStatus();
        ASSERT_EQ(blsShown(board), (std::vector<double>{100, 200, 300, 400}));
        board.board().replyReplace(rest::Bls::ConfigGet, reply());
        malloc_trim(0);
    };
}

// What the Calibration Data page shows: every item of its two trees and
// its text box, one line each.
std::string calibrationShown(BoardWindow& board)
{
    QStringList shown;
    for (DomTreeWidget* pTree : board.page(0)->findChildren<DomTreeWidget*>()) {
        for (QTreeWidgetItemIterator it(pTree); *it; ++it) {
            shown << (*it)->text(0) + "=" + (*it)->text(1);
        }
    }
    for (QPlainTextEdit* pText : board.page(0)->findChildren<QPlainTextEdit*>()) {
        shown << pText->toPlainText();
    }
    return shown.join("\n").toStdString();
}

// The capture rows: the board holds a picture that its capture reply could
// name, and captures go to the test's capture folder (the preferences
// before are kept in `before`).
void captureOfAPictureOnTheBoard(BoardWindow& board, cfg::Capture& before)
{
    before = config.preferences.capture;
    ASSERT_TRUE(QDir().mkpath(captureFolder()));
    config.preferences.capture.path = captureFolder();
    config.preferences.capture.snapshotType = rest::Camera::Rgb;
    board.boardWrite("RGB_20260302_140307.ppm", QByteArray("P6\n2 1\n255\n") + QByteArray(6, '\x7f'));
}

// Nothing of a refused capture reply was taken: no file in the capture
// folder, no download asked, the action ready again; the preferences come
// back.
void captureTookNothing(BoardWindow& board, const cfg::Capture& before)
{
    EXPECT_TRUE(QDir(captureFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << QDir(captureFolder()).entryList(QDir::AllEntries | QDir::Hidden).join(" ").toStdString();
    EXPECT_TRUE(board.action("Capture Image")->isEnabled());
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Camera::capture(...)"});
    for (const std::string& line : board.boardLog()) {
        EXPECT_NE(line.rfind("GET ", 0), 0u) << line;
    }
    config.preferences.capture = before;
}

std::vector<HostileCase> transferCases()
{
    const auto captureBefore = std::make_shared<cfg::Capture>();
    const auto calibrationBefore = std::make_shared<std::string>();
    return {
        // The capture reply would name a board file that is there to be
        // downloaded (a picture the viewer opens without a word): only the
        // refusal keeps it out of the capture folder.
        {"CaptureReplyOf40MB", "Black Level Subtraction",
         [captureBefore](BoardWindow& board) {
             captureOfAPictureOnTheBoard(board, *captureBefore);
             Json::Value fields;
             fields["file.name"] = "RGB_20260302_140307.ppm";
             board.boardReplies(rest::Camera::Capture, replyOf40MB(fields));
         },
         [](BoardWindow& board) { board.action("Capture Image")->trigger(); }, replyRefusal(),
         [captureBefore](BoardWindow& board) { captureTookNothing(board, *captureBefore); }},
        // A capture reply of 100,000 documents (2.6 MB), each naming a
        // picture to download: handed on and logged one by one, they held
        // the window for 15 s.
        {"CaptureReplyOfAHundredThousandDocuments", "Black Level Subtraction",
         [captureBefore](BoardWindow& board) {
             captureOfAPictureOnTheBoard(board, *captureBefore);
             board.board().replyReplace(rest::Camera::Capture,
                                        repeated(R"({"error":0,"file.name":"RGB_20260302_140307.ppm"})", 100000));
         },
         [](BoardWindow& board) { board.action("Capture Image")->trigger(); },
         QString::fromStdString("the reply exceeds " + std::to_string(BoardLimits::replyDocuments) +
                                " documents, the most that lumidesk accepts from a board"),
         [captureBefore](BoardWindow& board) { captureTookNothing(board, *captureBefore); }},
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
         }},
        // A reply of tiny values, which the parser takes about a hundred
        // bytes each for (a reply of 32 MiB of them once took 13 s and
        // 1.5 GB): one value more than the limit is refused unparsed, as many
        // as the limit are shown. (The simulated board, in this process,
        // parses and copies the reply too: the memory would measure the
        // board rather than the window, and is not bounded here.)
        {"PageReadReplyOfOneValueMoreThanTheLimit", "Black Level Subtraction",
         blsReadGets([] { return blsReplyWithZeros(4000, BoardLimits::replyValues - 6); }), refresh,
         valuesRefusal(),
         [](BoardWindow& board) {
             EXPECT_EQ(blsShown(board), (std::vector<double>{100, 200, 300, 400}));
             EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Bls::configGet(...)"});
         }},
        {"PageReadReplyOfAsManyValuesAsTheLimitIsShown", "Black Level Subtraction",
         blsReadGets([] { return blsReplyWithZeros(110, BoardLimits::replyValues - 7); }), refresh, "",
         [](BoardWindow& board) {
             EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
             EXPECT_EQ(blsShown(board), (std::vector<double>{110, 210, 310, 410}));
         }},
        // The calibration request itself gets a reply beyond the reply limit:
        // the page keeps the calibration it showed and downloads nothing.
        {"CalibrationRequestReplyOf40MB", "Calibration Data",
         [calibrationBefore](BoardWindow& board) {
             *calibrationBefore = calibrationShown(board);
             ASSERT_NE(calibrationBefore->find("black_level="), std::string::npos) << *calibrationBefore;
             Json::Value fields;
             fields["calib.file"] = "other.xml";
             board.boardWrite("other.xml", "<calibration><other/></calibration>");
             board.boardReplies(rest::Camera::CalibrationGet, replyOf40MB(fields));
         },
         refresh, replyRefusal(),
         [calibrationBefore](BoardWindow& board) {
             EXPECT_EQ(calibrationShown(board), *calibrationBefore);
             EXPECT_TRUE(onlyReads(board));
             EXPECT_EQ(requestsOf(board, "rest::Camera::calibrationGet").size(), 1u);
             for (const std::string& line : board.boardLog()) {
                 EXPECT_NE(line.rfind("GET ", 0), 0u) << line;
             }
         }},
    };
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

// The size of a document like the board's own (threeADocument) that holds
// fewer values than the limit: a block of about 330 bytes holds 33.
constexpr size_t threeANearTheValueLimit = BoardLimits::documentValues / 33 * 300;

// An array of `count` elements `element` (one value each).
QByteArray threeAValues(const std::string& element, size_t count)
{
    return QByteArray::fromStdString("[" + repeated(element + ",", count - 1) + element + "]");
}

// An object of `count` members "k000000": 0, "k000001": 1 ...
QByteArray threeAKeys(size_t count)
{
    std::string text = "{";
    text.reserve(count * 16);
    char member[32];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(member, sizeof(member), "%s\"k%06zu\": %zu", i ? ", " : "", i, i % 1000);
        text += member;
    }
    return QByteArray::fromStdString(text + "}");
}

// What the status bar says of a document beyond the value limit.
QString threeAValuesRefusal()
{
    return QString("3A Config: 3aconfig.json from the board exceeds %1 values, the most that lumidesk accepts from a "
                   "board; nothing was loaded")
        .arg(BoardLimits::documentValues);
}

// The rows built below `parent`, at every depth (none built by counting).
int threeARowsBuilt(const QAbstractItemModel& model, const QModelIndex& parent)
{
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        count += threeARowsBuilt(model, model.index(row, 0, parent));
    }
    return count;
}

// The user opens the first row of the tree whole: the "*" key.
void threeAOpenFirstRowWhole(BoardWindow& board)
{
    board.refreshStatus();
    auto* pView = board.window().findChild<JsonView*>();
    ASSERT_NE(pView, nullptr);
    pView->setCurrentIndex(pView->model()->index(0, 0));
    QTest::keyClick(pView, Qt::Key_Asterisk);
    QApplication::processEvents();
}

// A document of about 16 MiB, within the size limit, that repeats `unit`
// after `start`: each unit is an error the lenient reader would recover
// from, at the cost of an exception.
std::function<QByteArray()> threeAErrorsAgainAndAgain(const std::string& start, const std::string& unit)
{
    return [start, unit] {
        std::string text = start;
        const size_t bytes = (size_t(16) << 20) - 1024;
        text.reserve(bytes + unit.size());
        while (text.size() < bytes) {
            text += unit;
        }
        return QByteArray::fromStdString(text);
    };
}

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
         "3A Config: 3aconfig.json from the board exceeds 16 MiB, the most that lumidesk accepts from a "
         "board; nothing was loaded",
         threeAKeepsWhatItShowed, MemoryRise(16 * threeAMiB)},
        {"ThreeAHundredMegabytesOfNonJson", "3A Config",
         threeABecomes([] { return QByteArray(100000000, 'x').prepend("<html>"); }), refresh,
         "3A Config: 3aconfig.json from the board exceeds 16 MiB", threeAKeepsWhatItShowed,
         MemoryRise(16 * threeAMiB)},
        // Too deep: the reader stops at the limit.
        {"ThreeAObjectsNestedAHundredThousandDeep", "3A Config",
         threeABecomes([] { return QByteArray::fromStdString(repeated("{\"k\": ", 100000) + repeated("}", 100000)); }),
         refresh,
         "3A Config: the nesting of 3aconfig.json from the board exceeds 256 levels, the most that lumidesk accepts "
         "from a board; nothing was loaded",
         threeAKeepsWhatItShowed},
        {"ThreeAArraysNestedAHundredThousandDeep", "3A Config",
         threeABecomes([] { return QByteArray::fromStdString(repeated("[", 100000) + repeated("]", 100000)); }),
         refresh, "3A Config: the nesting of 3aconfig.json from the board exceeds 256 levels",
         threeAKeepsWhatItShowed},
        // Within the value limit but damaged at its very end: read through,
        // then refused.
        {"ThreeACutOffJustUnderTheValueLimit", "3A Config",
         threeABecomes([] {
             const QByteArray text = threeADocument(threeANearTheValueLimit);
             return text.left(text.lastIndexOf('}'));
         }),
         refresh, "3A Config: 3aconfig.json from the board is damaged", threeAKeepsWhatItShowed},
        // Within the limits: shown, in a small multiple of the document's
        // size (about 7 for a document like the board's own; arrays of tiny
        // numbers or of empty objects take about 20 and 28 times their
        // size). How long the worst shape, one object of as many keys as
        // the value limit allows, takes is measured by the benchmark of the
        // 3A document.
        {"ThreeAValidDocumentNearTheValueLimit", "3A Config",
         threeABecomes([] { return threeADocument(threeANearTheValueLimit); }), refresh, "",
         threeAShows("block.000000"), MemoryRise(10 * threeANearTheValueLimit)},
        {"ThreeAAsManyTinyNumbersAsTheValueLimit", "3A Config",
         threeABecomes([] { return threeAValues("0", BoardLimits::documentValues - 1); }), refresh, "",
         threeAShows("0"), MemoryRise(64 * threeAMiB)},
        {"ThreeAAsManyEmptyObjectsAsTheValueLimit", "3A Config",
         threeABecomes([] { return threeAValues("{}", BoardLimits::documentValues - 1); }), refresh, "",
         threeAShows("0"), MemoryRise(64 * threeAMiB)},
        {"ThreeAAsManyKeysAsTheValueLimit", "3A Config",
         threeABecomes([] { return threeAKeys(BoardLimits::documentValues - 1); }), refresh, "",
         threeAShows("k000000"), MemoryRise(128 * threeAMiB)},
        // Beyond the value limit: counted, not read (a document of 16 MiB
        // of zeros, 8 million values, took 4 to 9 s and 270 MB; an object
        // of 700,000 keys 2 to 6 s).
        {"ThreeAOneValueMoreThanTheLimit", "3A Config",
         threeABecomes([] { return threeAValues("0", BoardLimits::documentValues); }), refresh,
         threeAValuesRefusal(), threeAKeepsWhatItShowed},
        {"ThreeASixteenMiBOfZeros", "3A Config", threeABecomes([] { return threeAArrayOf("0", 16 * threeAMiB); }),
         refresh, threeAValuesRefusal(), threeAKeepsWhatItShowed, MemoryRise(48 * threeAMiB)},
        {"ThreeAObjectOfSevenHundredThousandKeys", "3A Config", threeABecomes([] { return threeAKeys(700000); }),
         refresh, threeAValuesRefusal(), threeAKeepsWhatItShowed},
        // Separators where values belong, each read as null: not counted in
        // the text, the reader stops at the limit.
        {"ThreeASixteenMiBOfSeparators", "3A Config",
         threeABecomes([] { return "[" + QByteArray(int(16 * threeAMiB) - 2, ',') + "]"; }), refresh,
         threeAValuesRefusal(), threeAKeepsWhatItShowed, MemoryRise(64 * threeAMiB)},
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
         }},
        // A branch of 778 arrays of 256 values opened whole ("*"), as
        // many as the value limit allows: about JsonModel::RowsPerBranch
        // rows are built, and only rows whose rows are built are opened.
        // (Opening every array of twenty thousand built 2.6 million rows, in
        // 8 s and 1.7 GB.)
        {"ThreeAWideBranchOpenedWhole", "3A Config", threeABecomes([] {
             const std::string zeros = "[" + repeated("0,", 255) + "0]";
             return "{\"wide\": " + threeAArrayOf(zeros, 778 * (zeros.size() + 1) + 2) + "}";
         }),
         threeAOpenFirstRowWhole, "",
         [](BoardWindow& board) {
             threeAShows("wide")(board);
             auto* pView = board.window().findChild<JsonView*>();
             ASSERT_NE(pView, nullptr);
             const QModelIndex wide = pView->model()->index(0, 0);
             EXPECT_TRUE(pView->isExpanded(wide));
             EXPECT_LE(threeARowsBuilt(*pView->model(), wide), JsonModel::RowsPerBranch + 2 * JsonModel::RowsPerFetch);
         },
         MemoryRise(24 * 10 * threeAMiB)},
        // A 3A document of nothing but errors: read on through them, it
        // held the window for 8 s (a member broken every 12 bytes) and 18 s
        // (nesting beyond the limit every 2 bytes) in a release build. Their
        // values are counted before the reader sees them.
        {"ThreeADocumentOfAMillionBrokenMembers", "3A Config",
         threeABecomes(threeAErrorsAgainAndAgain("{", R"("": {"": x, )")), refresh, threeAValuesRefusal(),
         threeAKeepsWhatItShowed},
        {"ThreeADocumentNestedBeyondTheLimitAMillionTimes", "3A Config",
         threeABecomes(threeAErrorsAgainAndAgain("", "{[")), refresh, threeAValuesRefusal(),
         threeAKeepsWhatItShowed},
        // Within the value limit the reader stops at the first error.
        {"ThreeADocumentOfBrokenMembersWithinTheValueLimit", "3A Config",
         threeABecomes([] {
             return QByteArray::fromStdString("{" + repeated(R"("": {"": x, )", BoardLimits::documentValues / 2 - 1));
         }),
         refresh, "3A Config: 3aconfig.json from the board is not a JSON document (t_json: Unexpected char: 'x'",
         threeAKeepsWhatItShowed},
    };
}

// The calibration data ----------------------------------------------------

// What the Calibration Data page shows: every item of the element tree (its
// depth, tag and text, in the tree's order), the attribute rows and the
// element text.
struct CalibrationView {
    QStringList elements;
    QStringList attributes;
    QString text;

    bool operator==(const CalibrationView& other) const
    {
        return elements == other.elements && attributes == other.attributes && text == other.text;
    }
};

DomTreeWidget* calibrationTree(BoardWindow& board, const QString& header)
{
    for (DomTreeWidget* pTree : board.window().findChildren<DomTreeWidget*>()) {
        if (pTree->headerItem()->text(0) == header) {
            return pTree;
        }
    }
    return nullptr;
}

CalibrationView calibrationView(BoardWindow& board)
{
    CalibrationView view;
    for (QTreeWidgetItemIterator it(calibrationTree(board, "Tag")); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* pParent = (*it)->parent(); pParent; pParent = pParent->parent()) {
            ++depth;
        }
        view.elements << QString("%1 %2=%3").arg(depth).arg((*it)->text(0), (*it)->text(1));
    }
    for (QTreeWidgetItemIterator it(calibrationTree(board, "Attribute")); *it; ++it) {
        view.attributes << (*it)->text(0) + "=" + (*it)->text(1);
    }
    // The text box stands beside the trees.
    view.text = calibrationTree(board, "Tag")->parentWidget()->findChild<QPlainTextEdit*>()->toPlainText();
    return view;
}

// The user clicks the item of the element tree, on the start of its tag.
void calibrationClick(DomTreeWidget* pTree, QTreeWidgetItem* pItem)
{
    pTree->scrollToItem(pItem, QAbstractItemView::PositionAtTop);
    const QRect rect = pTree->visualItemRect(pItem);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 30, rect.center().y()));
}

// The user clicks the element `tag` of the element tree.
void calibrationClick(BoardWindow& board, const QString& tag)
{
    DomTreeWidget* pTree = calibrationTree(board, "Tag");
    const QList<QTreeWidgetItem*> found = pTree->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(found.isEmpty()) << tag.toStdString();
    calibrationClick(pTree, found.first());
}

// What the page could leave behind in its private folders (the system's
// temporary folder holds those of every running program): the local copy
// `name`, or a part of a download by this process.
QStringList calibrationLeftovers(const std::string& name)
{
    QStringList left;
    const QDir temp(QDir::tempPath());
    const QString part = QString(".download-%1-").arg(QCoreApplication::applicationPid());
    for (const QString& folder : temp.entryList({"lumidesk-calibration-*"}, QDir::Dirs)) {
        for (const QString& file : QDir(temp.filePath(folder)).entryList(QDir::Files | QDir::Hidden)) {
            if (file == QString::fromStdString(name) || file.startsWith(part)) {
                left << folder + "/" + file;
            }
        }
    }
    return left;
}

// A row of the Calibration Data page: the user looks at the board's own
// calibration, an element clicked; then the board names `file` as its
// calibration and serves `content` under that name. Afterwards nothing was
// written to the board, no local copy is left, and the page shows what
// `shows` expects, by default (a refusal) exactly what it showed before.
HostileCase calibrationRow(const std::string& name, std::function<QByteArray()> content, const QString& message,
                           MemoryRise memoryRiseMax = MemoryRise(),
                           std::function<void(BoardWindow&)> shows = nullptr)
{
    const std::string file = "hostile-" + name + ".xml";
    auto pBefore = std::make_shared<CalibrationView>();
    HostileCase row;
    row.name = "Calibration" + name;
    row.page = "Calibration Data";
    row.boardSends = [file, content, pBefore](BoardWindow& board) {
        calibrationClick(board, "black_level");
        *pBefore = calibrationView(board);
        ASSERT_EQ(pBefore->attributes.size(), 4);
        board.boardEditSet(
            onCommand(rest::Camera::CalibrationGet, [file](Json::Value& jReply) { jReply["calib.file"] = file; }));
        board.boardWrite(file, content());
    };
    row.message = message;
    row.holds = [file, pBefore, shows](BoardWindow& board) {
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(requestsOf(board, "rest::Camera::calibrationGet").size(), 1u);
        EXPECT_TRUE(calibrationLeftovers(file).isEmpty()) << calibrationLeftovers(file).join(", ").toStdString();
        if (shows) {
            shows(board);
            return;
        }
        const CalibrationView after = calibrationView(board);
        EXPECT_EQ(after.elements, pBefore->elements);
        EXPECT_EQ(after.attributes, pBefore->attributes);
        EXPECT_EQ(after.text, pBefore->text);
    };
    row.memoryRiseMax = memoryRiseMax;
    return row;
}

// An element nested `levels` deep.
QByteArray calibrationNested(int levels)
{
    return QByteArray("<d>").repeated(levels) + "x" + QByteArray("</d>").repeated(levels);
}

// A calibration of `elements` elements: the root and its leaves, each
// leaf with its number as text.
QByteArray calibrationWide(int elements)
{
    QByteArray text = "<calibration>";
    text.reserve(16 * elements);
    for (int i = 1; i < elements; ++i) {
        text += "<e>" + QByteArray::number(i) + "</e>";
    }
    return text + "</calibration>";
}

// A calibration as a board writes one, `bytes` long at most: cells of lens
// shading tables, each a line of numbers.
QByteArray calibrationTypical(int bytes)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<calibration>\n";
    const QByteArray end = "</calibration>\n";
    QByteArray table;
    for (int k = 0; k < 289; ++k) {
        table += QByteArray::number(1000 + (k * 7) % 3000) + " ";
    }
    for (int cell = 0;; ++cell) {
        QByteArray next = "  <cell index=\"" + QByteArray::number(cell) + "\">\n    <name>LSC_" +
                          QByteArray::number(cell) + "</name>\n";
        for (const char* channel : {"red", "greenR", "greenB", "blue"}) {
            next += QByteArray("    <") + channel + " type=\"double\" size=\"[17 17]\">[" + table + "]</" +
                    channel + ">\n";
        }
        next += "  </cell>\n";
        if (text.size() + next.size() + end.size() > bytes) {
            break;
        }
        text += next;
    }
    return text + end;
}

// A document of `bytes` bytes that is one long comment.
QByteArray calibrationOfSize(qint64 bytes)
{
    const QByteArray start = "<calibration><!--";
    const QByteArray end = "--></calibration>";
    QByteArray text(int(bytes), ' ');
    text.replace(0, start.size(), start);
    text.replace(text.size() - end.size(), end.size(), end);
    return text;
}

// One element with `count` attributes, in UTF-8 or in UTF-7 with every
// "<", "=", quote and ">" written as base64, out of sight of a byte scan.
QByteArray calibrationAttributes(int count, bool isUtf7 = false)
{
    QByteArray text = isUtf7 ? "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-r" : "<r";
    for (int i = 0; i < count; ++i) {
        text += " a" + QByteArray::number(i) + (isUtf7 ? "+AD0AIgAi-" : "=\"\"");
    }
    return text + (isUtf7 ? "/+AD4-" : "/>");
}

// Elements with `attributes` attributes each, until there are `total`.
QByteArray calibrationAttributesInAll(int attributes, int total)
{
    QByteArray element = "<e";
    for (int i = 0; i < attributes; ++i) {
        element += " a" + QByteArray::number(i) + "=\"1\"";
    }
    element += "/>";
    return "<calibration>" + element.repeated((total + attributes - 1) / attributes) + "</calibration>";
}

// A calibration of one element with a long name (the XML reader takes
// names of up to 4096 characters), one attribute and its text, each one
// unbroken line, that fill the file up to its largest size.
QByteArray calibrationLongTexts(int nameLength)
{
    const QByteArray name = "t" + QByteArray(nameLength - 1, 'x');
    const QByteArray start = "<calibration><" + name + " v=\"";
    const QByteArray end = "</" + name + "></calibration>";
    const int free = int(BoardLimits::documentBytes) - start.size() - 2 - end.size();
    return start + QByteArray(free / 2, '6') + "\">" + QByteArray(free - free / 2, '7') + end;
}

// The calibration of calibrationLongTexts(), read, its element opened and
// clicked: the element text is shown cut, and what the items hold is kept
// whole.
HostileCase calibrationLongTextsRow()
{
    static constexpr int nameLength = 4096;
    HostileCase row = calibrationRow("LongTextsAreShownCut", [] { return calibrationLongTexts(nameLength); }, "",
                                     MemoryRise(), [](BoardWindow& board) {
                                         EXPECT_FALSE(board.statusText().contains("exceeds"));
                                         DomTreeWidget* pTree = calibrationTree(board, "Tag");
                                         ASSERT_EQ(pTree->topLevelItemCount(), 1);
                                         QTreeWidgetItem* pItem = pTree->topLevelItem(0)->child(0);
                                         ASSERT_NE(pItem, nullptr);
                                         EXPECT_EQ(pItem->text(0).size(), nameLength);
                                         EXPECT_GT(pItem->text(1).size(), 7 << 20);
                                         const QStringList attributes = calibrationView(board).attributes;
                                         ASSERT_EQ(attributes.size(), 1);
                                         EXPECT_GT(attributes[0].size(), 7 << 20);
                                         const QString text = calibrationView(board).text;
                                         EXPECT_TRUE(text.startsWith("7777")) << text.left(20).toStdString();
                                         EXPECT_TRUE(text.endsWith(cutMark));
                                         EXPECT_LE(text.toUtf8().size(), qsizetype(BoardLimits::elementTextBytes));
                                     });
    row.userDoes = [](BoardWindow& board) {
        board.refreshStatus();
        DomTreeWidget* pTree = calibrationTree(board, "Tag");
        ASSERT_EQ(pTree->topLevelItemCount(), 1);
        pTree->expandAll();
        QTreeWidgetItem* pItem = pTree->topLevelItem(0)->child(0);
        ASSERT_NE(pItem, nullptr);
        calibrationClick(pTree, pItem);
        pTree->window()->repaint();
    };
    return row;
}

// A calibration whose DTD declares the entity "a", `length` characters
// long, and whose one element refers to it `references` times.
QByteArray calibrationEntities(int length, int references)
{
    return "<!DOCTYPE calibration [<!ENTITY a \"" + QByteArray(length, 'x') + "\">]><calibration><e>" +
           QByteArray("&a;").repeated(references) + "</e></calibration>";
}

// A calibration whose entities refer to each other, each level ten times
// the one below ("a" 10 characters, "b" 100, "c" 1000), the last, "d",
// four times "c": each within what the reader lets one entity grow to. Its
// one element refers to "d" `references` times.
QByteArray calibrationNestedEntities(int references)
{
    const auto entity = [](const char* name, const QByteArray& text) {
        return "<!ENTITY " + QByteArray(name) + " \"" + text + "\">";
    };
    const QByteArray declarations = entity("a", QByteArray(10, 'x')) + entity("b", QByteArray("&a;").repeated(10)) +
                                    entity("c", QByteArray("&b;").repeated(10)) +
                                    entity("d", QByteArray("&c;").repeated(4));
    return "<!DOCTYPE calibration [" + declarations + "]><calibration><e>" + QByteArray("&d;").repeated(references) +
           "</e></calibration>";
}

std::vector<HostileCase> calibrationDataCases()
{
    const QString levels = "exceeds 256 levels, the most that lumidesk accepts from a board";
    constexpr qint64 megabyte = 1 << 20;
    return {
        // Once a stack overflow in the XML parser.
        calibrationRow("NestedHundredThousandDeep", [] { return calibrationNested(100000); }, levels),
        // Once 46 to 96 s and 1.9 GB.
        calibrationRow("NestedTwentyThousandDeep", [] { return calibrationNested(20000); }, levels,
                       MemoryRise(64 * megabyte)),
        calibrationRow("NestedOneLevelTooDeep", [] { return calibrationNested(BoardLimits::nestingDepth + 1); },
                       levels),
        calibrationRow("OneElementMoreThanTheLimit",
                       [] { return calibrationWide(BoardLimits::documentElements + 1); },
                       "exceeds 200000 elements, the most that lumidesk accepts"),
        // Refused by the download when the transfer knows "size.max", else
        // by the page.
        calibrationRow("SeventeenMiB", [] { return calibrationOfSize(17 * megabyte); },
                       "exceeds 16 MiB, the most that lumidesk accepts from a board"),
        // Once over 6 GB. Refused by its size, unread.
        calibrationRow("HundredMegabytes", [] { return calibrationOfSize(100 * 1000 * 1000); },
                       "exceeds 16 MiB, the most that lumidesk accepts", MemoryRise(32 * megabyte)),
        // The reader compares an element's attributes with each other: these
        // would hold it for minutes.
        calibrationRow("HundredThousandAttributes", [] { return calibrationAttributes(100000); },
                       "an element of the calibration file \"hostile-HundredThousandAttributes.xml\" exceeds "
                       "256 attributes"),
        calibrationRow("AttributesHiddenInUtf7", [] { return calibrationAttributes(100000, true); },
                       "exceeds 256 attributes"),
        calibrationRow("AttributesInAll",
                       [] { return calibrationAttributesInAll(200, BoardLimits::documentAttributes + 1); },
                       "exceeds 200000 attributes"),
        // An "=" within a quoted value is no attribute: an element of two
        // attributes and more "=" than the limit of attributes is shown.
        calibrationRow("EqualsSignsInAttributeValuesAreShown",
                       [] {
                           return "<calibration><e formula=\"" +
                                  QByteArray("k=1;").repeated(BoardLimits::elementAttributes + 1) +
                                  "\" note='a=b'/></calibration>";
                       },
                       "", MemoryRise(),
                       [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           calibrationClick(board, "e");
                           const QString formula = QString("k=1;").repeated(BoardLimits::elementAttributes + 1);
                           EXPECT_EQ(calibrationView(board).attributes,
                                     (QStringList{"formula=" + formula, "note=a=b"}));
                       }),
        // Nothing but empty comments: each a node of the document.
        calibrationRow("SixteenMiBOfComments",
                       [] { return "<calibration>" + QByteArray("<!---->").repeated(2396000) + "</calibration>"; },
                       "exceeds 1000000 nodes", MemoryRise(200 * megabyte)),
        // The largest documents accepted are shown, within their memory
        // bound: the most elements, and the most bytes.
        calibrationRow("MostElementsAreShown", [] { return calibrationWide(BoardLimits::documentElements); }, "",
                       MemoryRise(400 * megabyte),
                       [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           DomTreeWidget* pTree = calibrationTree(board, "Tag");
                           ASSERT_EQ(pTree->topLevelItemCount(), 1);
                           QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
                           ASSERT_EQ(pRoot->childCount(), BoardLimits::documentElements - 1);
                           EXPECT_EQ(pRoot->child(0)->text(1), QString::number(BoardLimits::documentElements - 1));
                           EXPECT_EQ(pRoot->child(pRoot->childCount() - 1)->text(1), "1");
                           EXPECT_TRUE(calibrationView(board).attributes.isEmpty());
                       }),
        calibrationRow("SixteenMiBAreShown", [] { return calibrationTypical(int(BoardLimits::documentBytes)); }, "",
                       MemoryRise(200 * megabyte),
                       [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           DomTreeWidget* pTree = calibrationTree(board, "Tag");
                           ASSERT_EQ(pTree->topLevelItemCount(), 1);
                           QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
                           ASSERT_GT(pRoot->childCount(), 1000);
                           EXPECT_EQ(pRoot->child(pRoot->childCount() - 1)->text(0), "cell");
                           EXPECT_TRUE(pRoot->child(0)->child(0)->text(1).startsWith("[1000 1007 "));
                       }),
        calibrationLongTextsRow(),
        // Three megabytes that expand to four billion characters: the XML
        // reader puts an entity's text in place of each reference. (Once 9
        // s, 2.2 GB and std::bad_alloc.)
        calibrationRow("EntitiesExpandingToGigabytes", [] { return calibrationEntities(4000, 1000000); },
                       "Calibration Data: the expanded text of the calibration file "
                       "\"hostile-EntitiesExpandingToGigabytes.xml\" exceeds 16 MiB, the most that lumidesk "
                       "accepts from a board; the page keeps what it showed",
                       MemoryRise(64 * megabyte)),
        calibrationRow("EntitiesJustBeyondTheLimit", [] { return calibrationEntities(4000, 4200); },
                       "the expanded text of the calibration file"),
        // Nested: each reference to "d" becomes 4000 characters, 16.8
        // million in all, though each entity's own text is short.
        calibrationRow("NestedEntitiesJustBeyondTheLimit", [] { return calibrationNestedEntities(4200); },
                       "the expanded text of the calibration file"),
        calibrationRow("EntitiesWithinTheLimitAreShown", [] { return calibrationEntities(1000, 10000); }, "",
                       MemoryRise(), [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           DomTreeWidget* pTree = calibrationTree(board, "Tag");
                           ASSERT_EQ(pTree->topLevelItemCount(), 1);
                           QTreeWidgetItem* pItem = pTree->topLevelItem(0)->child(0);
                           ASSERT_NE(pItem, nullptr);
                           EXPECT_EQ(pItem->text(1), QString(10000 * 1000, 'x'));
                       }),
    };
}

// The ISP register page ---------------------------------------------------

constexpr int ispRegisterList = 4002703;

IspRegisterWidget& ispRegisterPage(BoardWindow& board)
{
    return dynamic_cast<IspRegisterWidget&>(*board.page(0));
}

QPushButton* ispModuleButton(BoardWindow& board)
{
    for (QPushButton* pButton : ispRegisterPage(board).findChildren<QPushButton*>()) {
        if (pButton->menu() != nullptr) {
            return pButton;
        }
    }
    throw std::logic_error("no module button");
}

// Opens the module menu, which reads the board's module list, and leaves it
// open.
QMenu* ispModuleMenuOpen(BoardWindow& board)
{
    QPushButton* pButton = ispModuleButton(board);
    pButton->menu()->popup(pButton->mapToGlobal(QPoint(0, pButton->height())));
    QApplication::processEvents();
    return pButton->menu();
}

// The module menu's entries, as the user sees them on opening it.
QStringList ispModuleMenu(BoardWindow& board)
{
    QMenu* pMenu = ispModuleMenuOpen(board);
    QStringList texts;
    for (QAction* pAction : pMenu->actions()) {
        texts << pAction->text();
    }
    pMenu->hide();
    return texts;
}

void ispModuleChoose(BoardWindow& board, const QString& module)
{
    QMenu* pMenu = ispModuleMenuOpen(board);
    EXPECT_TRUE(choose(pMenu, module)) << "no module " << module.toStdString();
    pMenu->hide();
}

QTreeView* ispRegisterView(BoardWindow& board)
{
    return ispRegisterPage(board).findChild<QTreeView*>();
}

QAbstractItemModel* ispRegisterTable(BoardWindow& board)
{
    return ispRegisterView(board)->model();
}

QString ispRegisterCell(BoardWindow& board, int row, int column)
{
    return ispRegisterTable(board)->index(row, column).data().toString();
}

QString ispAddressBox(BoardWindow& board)
{
    return beside<QLineEdit>(ispRegisterPage(board), "ad")->text();
}

void ispRegisterSelect(BoardWindow& board, int row)
{
    QTreeView* pView = ispRegisterView(board);
    const QModelIndex index = pView->model()->index(row, 2);
    pView->scrollTo(index);
    const QRect cell = pView->visualRect(index);
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 4, cell.center().y()));
}

// A module's register list: `count` read/write registers "reg_<i>" at the
// addresses 4 * i, about 140 bytes each in the reply.
std::shared_ptr<Json::Value> ispRegisters(int count)
{
    auto pList = std::make_shared<Json::Value>(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        char address[16];
        std::snprintf(address, sizeof address, "0x%08X", static_cast<unsigned int>(i) * 4u);
        Json::Value& jRegister = pList->append(Json::Value(Json::objectValue));
        jRegister["permission"] = 1;
        jRegister["address"] = address;
        jRegister["name"] = "reg_" + std::to_string(i);
        jRegister["value.default"] = "0x00000000";
        jRegister["value"] = "0x00000001";
        jRegister["description"] = "register " + std::to_string(i);
    }
    return pList;
}

// Lists the in-process board makes and sends within the request's time-out
// even under AddressSanitizer, however long: `count` registers with only
// an address each, `count` modules with only an id each.
std::shared_ptr<Json::Value> ispRegistersBare(int count)
{
    auto pList = std::make_shared<Json::Value>(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        char address[16];
        std::snprintf(address, sizeof address, "0x%08X", static_cast<unsigned int>(i) * 4u);
        pList->append(Json::Value(Json::objectValue))["address"] = address;
    }
    return pList;
}

std::shared_ptr<Json::Value> ispModulesBare(int count)
{
    auto pList = std::make_shared<Json::Value>(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        pList->append(Json::Value(Json::objectValue))["module.id"] = i;
    }
    return pList;
}

// A module list of `count` modules "Module <i>" with the id i.
std::shared_ptr<Json::Value> ispModules(int count)
{
    auto pList = std::make_shared<Json::Value>(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value& jModule = pList->append(Json::Value(Json::objectValue));
        jModule["module.id"] = i;
        jModule["description"] = "Module " + std::to_string(i);
    }
    return pList;
}

// From now on the board answers its module list with `pModules` (when
// given) and every module's register list with `pRegisters` (when given).
void ispBoardLists(BoardWindow& board, std::shared_ptr<const Json::Value> pModules,
                   std::shared_ptr<const Json::Value> pRegisters)
{
    board.boardEditSet(onCommand(ispRegisterList, [pModules, pRegisters](Json::Value& jReply) {
        if (jReply.isMember("name") && pModules) {
            jReply["name"] = *pModules;
        }
        if (jReply.isMember("registers") && pRegisters) {
            jReply["registers"] = *pRegisters;
        }
    }));
}

// The board's five registers "reg_<i>", the first changed by `edit`.
std::shared_ptr<Json::Value> ispFirstRegisterEdited(const std::function<void(Json::Value&)>& edit)
{
    std::shared_ptr<Json::Value> pList = ispRegisters(5);
    edit((*pList)[0]);
    return pList;
}

// While the board was healthy: "Black Level" chosen and its register
// black_level_0 selected.
void ispBlackLevelSelected(BoardWindow& board)
{
    ispModuleChoose(board, "Black Level");
    ispRegisterSelect(board, 1);
    ASSERT_EQ(ispAddressBox(board), "0x00000104");
}

// What the page showed then is still shown.
void ispBlackLevelKept(BoardWindow& board)
{
    EXPECT_EQ(ispModuleButton(board)->text(), "Black Level");
    EXPECT_EQ(ispRegisterTable(board)->rowCount(), 5);
    EXPECT_EQ(ispRegisterCell(board, 1, 2), "black_level_0");
    EXPECT_EQ(ispAddressBox(board), "0x00000104");
    EXPECT_EQ(beside<QLineEdit>(ispRegisterPage(board), "0x")->text(), "0x00000040");
}

// Clicks "Dump All" and chooses `fileName` in its dialog.
void ispDumpAll(BoardWindow& board, const QString& fileName)
{
    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(fileName));
    for (QPushButton* pButton : ispRegisterPage(board).findChildren<QPushButton*>()) {
        if (pButton->text() == "Dump All") {
            userClick(pButton);
            return;
        }
    }
    ADD_FAILURE() << "no Dump All";
}

std::vector<HostileCase> ispRegisterCases()
{
    return {
        // Refused before a menu entry is made.
        {"ModuleListBeyondTheMenuLimit", "ISP Register",
         [](BoardWindow& board) {
             ASSERT_EQ(ispModuleMenu(board).size(), 4);
             ispBoardLists(board, ispModulesBare(300000), nullptr);
         },
         [](BoardWindow& board) { ispModuleMenu(board); },
         "the board's module list (300000 entries) exceeds 1000 entries",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispModuleMenu(board),
                       (QStringList{"Main Control", "Black Level", "Exposure Statistics", "Colour Gains"}))
                 << "the menu of the list read before";
         }},
        // Refused once the board's reply is read: the table is never
        // filled.
        {"RegisterListBeyondTheRegisterLimit", "ISP Register",
         [](BoardWindow& board) {
             ispBlackLevelSelected(board);
             ispBoardLists(board, nullptr, ispRegistersBare(200000));
         },
         [](BoardWindow& board) { ispModuleChoose(board, "Main Control"); },
         "the board's register list (200000 registers) exceeds 100000 registers",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             ispBlackLevelKept(board);
         }},
        // 10 MB of registers, shown and the last one selected. The memory
        // bound holds the in-process board's own copies of its reply and the
        // reading of it (about 180 MB in all); six table items per register
        // took about 400 MB.
        {"SeventyThousandRegistersShowQuickly", "ISP Register",
         [](BoardWindow& board) { ispBoardLists(board, nullptr, ispRegisters(70000)); },
         [](BoardWindow& board) {
             ispModuleChoose(board, "Main Control");
             ispRegisterSelect(board, 69999);
         },
         "",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispRegisterTable(board)->rowCount(), 70000);
             EXPECT_EQ(ispRegisterCell(board, 69999, 2), "reg_69999");
             EXPECT_EQ(ispAddressBox(board), "0x000445BC");
         },
         MemoryRise(qint64(256) << 20)},
        // Each module goes into the file as it arrives: 70,000 registers
        // (560,000 lines) are written whole.
        {"DumpOfSeventyThousandRegisters", "ISP Register",
         [](BoardWindow& board) { ispBoardLists(board, ispModules(1), ispRegisters(70000)); },
         [](BoardWindow& board) { ispDumpAll(board, QDir::current().filePath("dump.json")); },
         "",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             QFile file(QDir::current().filePath("dump.json"));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             const Json::Value jDump = t_common::JsonApp::fromString(file.readAll().toStdString());
             ASSERT_EQ(jDump.size(), 1u);
             EXPECT_EQ(jDump[0]["map"].size(), 70000u);
             EXPECT_EQ(jDump[0]["map"][69999]["name"].asString(), "reg_69999");
         }},
        // Descriptions of 30 KB, 30 MB in all: each entry shows the start
        // of its description on one line; the whole names the module.
        {"ModuleDescriptionsOfThirtyKilobytes", "ISP Register",
         [](BoardWindow& board) {
             auto pModules = ispModules(1000);
             for (Json::Value& jModule : *pModules) {
                 jModule["description"] = jModule["description"].asString() + " " + std::string(30000, 'd') +
                                          "\n" + rightToLeftOverride;
             }
             ispBoardLists(board, pModules, nullptr);
         },
         [](BoardWindow& board) {
             const QStringList entries = ispModuleMenu(board);
             ASSERT_EQ(entries.size(), 1000);
             EXPECT_TRUE(entries[999].startsWith("Module 999 ddd"));
             EXPECT_TRUE(entries[999].endsWith(cutMark));
             EXPECT_LE(entries[999].toUtf8().size(), qsizetype(BoardLimits::cellTextBytes));
         },
         "",
         [](BoardWindow& board) { EXPECT_FALSE(anyWrite(board.requests())); }},
        {"ARegisterOfSeventyThousandMembers", "ISP Register",
         [](BoardWindow& board) {
             ispBoardLists(board, nullptr, ispFirstRegisterEdited([](Json::Value& jRegister) {
                               for (int i = 0; i < 70000; ++i) {
                                   jRegister["extra." + std::to_string(i)] = i;
                               }
                           }));
         },
         [](BoardWindow& board) {
             ispModuleChoose(board, "Main Control");
             ispRegisterSelect(board, 0);
         },
         "",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispRegisterTable(board)->rowCount(), 5);
             EXPECT_EQ(ispRegisterCell(board, 0, 2), "reg_0");
             EXPECT_EQ(ispAddressBox(board), "0x00000000");
         }},
        // Shown, painted and its columns sized: the cells show the start of
        // the texts, files get them whole.
        {"ARegisterTextOfSeventyThousandCharacters", "ISP Register",
         [](BoardWindow& board) {
             ispBoardLists(board, nullptr, ispFirstRegisterEdited([](Json::Value& jRegister) {
                               jRegister["description"] = repeated("0123456789", 7000);
                               jRegister["name"] = "n" + repeated("abcdefghij", 7000);
                           }));
         },
         [](BoardWindow& board) {
             ispModuleChoose(board, "Main Control");
             ispRegisterSelect(board, 0);
             ispRegisterView(board)->grab();
         },
         "",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispRegisterTable(board)->rowCount(), 5);
             const QString shown = ispRegisterCell(board, 0, 5);
             EXPECT_LE(shown.toUtf8().size(), qsizetype(BoardLimits::cellTextBytes));
             EXPECT_TRUE(shown.startsWith("0123456789"));
             EXPECT_TRUE(shown.endsWith(cutMark));
             EXPECT_EQ(ispRegisterPage(board).rows().value(0).name.size(), 70001);
         }},
        {"ARegisterFieldOfSeventyThousandEntries", "ISP Register",
         [](BoardWindow& board) {
             ispBoardLists(board, nullptr, ispFirstRegisterEdited([](Json::Value& jRegister) {
                               Json::Value& jEntries = jRegister["description"] = Json::Value(Json::arrayValue);
                               for (int i = 0; i < 70000; ++i) {
                                   jEntries.append(i);
                               }
                           }));
         },
         [](BoardWindow& board) {
             ispModuleChoose(board, "Main Control");
             ispRegisterSelect(board, 0);
         },
         "",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispRegisterTable(board)->rowCount(), 5);
             EXPECT_EQ(ispRegisterCell(board, 0, 5), "");
             EXPECT_EQ(ispRegisterCell(board, 1, 5), "register 1");
         }},
        {"AModuleIdBeyondIntIsSkipped", "ISP Register",
         [](BoardWindow& board) {
             std::shared_ptr<Json::Value> pModules = ispModules(3);
             (*pModules)[1]["module.id"] = Json::UInt64(1) << 32;
             ispBoardLists(board, pModules, nullptr);
         },
         [](BoardWindow& board) { ispModuleMenu(board); }, "1 entry of the board's module list skipped",
         [](BoardWindow& board) {
             EXPECT_FALSE(anyWrite(board.requests()));
             EXPECT_EQ(ispModuleMenu(board), (QStringList{"Module 0", "Module 2"}));
         }},
        // An address and a value sent as numbers, not as texts: each shows
        // as the number it is, and Write writes to that address, never to
        // its decimal digits read as hexadecimal ones.
        {"ARegisterAddressAndValueThatAreNumbers", "ISP Register",
         [](BoardWindow& board) {
             ispBoardLists(board, nullptr, ispFirstRegisterEdited([](Json::Value& jRegister) {
                               jRegister["address"] = 292;
                               jRegister["value"] = 64;
                           }));
         },
         [](BoardWindow& board) {
             ispModuleChoose(board, "Main Control");
             ispRegisterSelect(board, 0);
             typeOver(beside<QLineEdit>(ispRegisterPage(board), "0d"), "5");
             board.requestsClear();
             userClick(controlOf<QPushButton>(ispRegisterPage(board), "Write"));
         },
         "",
         [](BoardWindow& board) {
             EXPECT_EQ(ispRegisterCell(board, 0, 1), "0x00000124");
             EXPECT_EQ(ispAddressBox(board), "0x00000124");
             const auto writes = requestsOf(board, "rest::Reg::configSet");
             ASSERT_EQ(writes.size(), 1u);
             EXPECT_EQ(writes[0]["address"].asUInt(), 292u);
             EXPECT_EQ(writes[0]["value"].asUInt(), 5u);
             EXPECT_EQ(ispRegisterCell(board, 0, 4), "0x00000040") << "the value the board holds, 64";
         }},
    };
}

// Menus of board files, pictures ------------------------------------------

const char* const fileList = "rest::FileSystem::list(...)";

// The board's list of files: `count` names "<stem>_00000<extension>" ...,
// then `extra`.
Json::Value fileListReply(int count, const std::string& stem, const std::string& extension,
                          const std::vector<std::string>& extra = {})
{
    Json::Value jList(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "_%05d", i);
        jList.append(stem + number + extension);
    }
    for (const std::string& name : extra) {
        jList.append(name);
    }
    Json::Value fields;
    fields["file.list"] = jList;
    return replySuccess(fields);
}

// Names that are no plain name of a file of its own, each of them offered
// by a hostile board.
std::vector<std::string> notPlainNames(const std::string& extension)
{
    return {"../x" + extension, "a/b" + extension, "YUV_1_" + rightToLeftOverride + "gpj" + extension};
}

QStringList titlesOf(QMenu* pMenu)
{
    QStringList titles;
    for (QAction* pAction : pMenu->actions()) {
        titles << pAction->text();
    }
    return titles;
}

// The main window's File > Import All Settings > Remote.
QMenu* calibrationRemote(BoardWindow& board)
{
    QMenu* pFile = actionOf(board.window().menuBar()->actions(), "&File")->menu();
    QMenu* pImport = actionOf(pFile->actions(), "&Import All Settings")->menu();
    return actionOf(pImport->actions(), "Remote")->menu();
}

// Opens `pMenu` as a user does, and closes it again.
void menuShow(QMenu* pMenu)
{
    menuOpen(pMenu);
    pMenu->hide();
}

// Shows the page "Image Control" of "Input Control".
void imagePageShow(BoardWindow& board)
{
    auto* pInput = board.window().findChild<InputWidget*>();
    userChoose(beside<QComboBox>(*pInput, "Module"), "Image Control");
}

QMenu* imageRemote(BoardWindow& board)
{
    return submenuOf(menuButton(*board.window().findChild<ImageWidget*>())->menu(), "Remote");
}

QPushButton* driverButton(BoardWindow& board)
{
    return menuButton(*board.window().findChild<SensorWidget*>());
}

// What a capture left: the boxes it showed, and the preferences it changed
// (put back when the row ends).
struct CaptureSeen {
    QStringList boxes;
    cfg::Capture before;
};

// The board's snapshot is its file `name`, holding `bytes`; the capture
// folder is a new folder of the test.
void captureServes(BoardWindow& board, CaptureSeen& seen, rest::Camera::SnapshotType type, const std::string& name,
                   const QByteArray& bytes, const ReplyEdit& also = {})
{
    seen.boxes.clear();
    seen.before = config.preferences.capture;
    QDir().mkpath("captures");
    config.preferences.capture.path = QDir::current().absoluteFilePath("captures");
    config.preferences.capture.snapshotType = type;
    board.boardWrite(name, bytes);
    board.boardEditSet([name, also](const Json::Value& jRequest, Json::Value& jReply) {
        if (jRequest["id"].asInt() == rest::Camera::Capture) {
            jReply["file.name"] = name;
        }
        if (also) {
            also(jRequest, jReply);
        }
    });
}

// "Capture Image", answering the boxes it shows.
void captureImage(BoardWindow& board, CaptureSeen& seen, int boxes)
{
    ModalWatcher modals;
    for (int i = 0; i < boxes; ++i) {
        modals.then(ModalWatcher::press(QMessageBox::Ok));
    }
    board.action("&Capture Image")->trigger();
    for (const ModalWatcher::Seen& box : modals.seen()) {
        seen.boxes << box.text;
    }
}

QList<ImageViewerMainWindow*> viewersOf(BoardWindow& board)
{
    return board.window().findChildren<ImageViewerMainWindow*>();
}

QByteArray bigEndian32(uint32_t value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// Bits of a deflate stream, packed from the least significant bit on.
class DeflateBits {
public:
    // `count` bits of `value`, lowest first (header fields, extra bits).
    void put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            bit((value >> i) & 1u);
        }
    }
    // A Huffman code of `length` bits, highest first.
    void code(uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            bit((value >> i) & 1u);
        }
    }
    QByteArray bytes()
    {
        if (used > 0) {
            packed.append(char(current));
            current = 0;
            used = 0;
        }
        return packed;
    }

private:
    void bit(uint32_t value)
    {
        current |= value << used;
        if (++used == 8) {
            packed.append(char(current));
            current = 0;
            used = 0;
        }
    }

    QByteArray packed;
    uint32_t current = 0;
    int used = 0;
};

// A zlib stream of `count` zero bytes, made without holding them: one
// dynamic deflate block whose codes are the literal 0 and end of block (2
// bits each) and the longest match, 258 bytes at distance 1 (1 bit, and 1
// for its distance), so that 258 zero bytes take 2 bits.
QByteArray zerosZlib(uint64_t count)
{
    DeflateBits bits;
    bits.put(1, 1);   // the last block
    bits.put(2, 2);   // dynamic codes
    bits.put(29, 5);  // 286 literal and length codes
    bits.put(0, 5);   // 1 distance code
    bits.put(14, 4);  // 18 code length codes
    // The code lengths' own code: 18 (a run of zeros) in 1 bit, 1 and 2 in 2.
    const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order) {
        bits.put(symbol == 18 ? 1 : (symbol == 1 || symbol == 2) ? 2 : 0, 3);
    }
    const auto lengthSymbol = [&bits](int symbol) {
        if (symbol == 18) {
            bits.code(0, 1);
        } else {
            bits.code(symbol == 1 ? 2 : 3, 2);
        }
    };
    // Literal 0: 2 bits; 1 to 255: none; end of block: 2; 257 to 284:
    // none; 285 (258 bytes): 1; distance code 0 (distance 1): 1.
    lengthSymbol(2);
    lengthSymbol(18);
    bits.put(138 - 11, 7);
    lengthSymbol(18);
    bits.put(117 - 11, 7);
    lengthSymbol(2);
    lengthSymbol(18);
    bits.put(28 - 11, 7);
    lengthSymbol(1);
    lengthSymbol(1);

    bits.code(2, 2);  // the first zero, a literal
    const uint64_t rest = count - 1;
    for (uint64_t i = 0; i < rest / 258; ++i) {
        bits.code(0, 1);
        bits.code(0, 1);
    }
    for (uint64_t i = 0; i < rest % 258; ++i) {
        bits.code(2, 2);
    }
    bits.code(3, 2);  // end of block
    const uint32_t adler = (uint32_t(count % 65521) << 16) | 1u;
    return QByteArray("\x78\x01", 2) + bits.bytes() + bigEndian32(adler);
}

uint32_t crc32Of(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc = table[(crc ^ uint8_t(c)) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian32(uint32_t(data.size())) + type + data + bigEndian32(crc32Of(type + data));
}

// A black RGB picture of `width` x `height` as a PNG: 20000 x 20000 takes
// 1.2 MB and decodes to 1.6 GB.
QByteArray blackPng(uint32_t width, uint32_t height)
{
    const QByteArray header = bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // Each row: its filter byte (none), then its samples.
    const uint64_t bytes = uint64_t(height) * (1 + 3 * uint64_t(width));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zerosZlib(bytes)) +
           pngChunk("IEND", QByteArray());
}

std::vector<HostileCase> filesAndPicturesCases()
{
    const auto huge = std::make_shared<CaptureSeen>();
    const auto large = std::make_shared<CaptureSeen>();
    const auto yuv = std::make_shared<CaptureSeen>();
    const QString tooMany = "exceeds 1000 names, the most that lumidesk accepts from a board; none is offered";
    return {
        // The File menu's calibration files.
        {"CalibrationListOf100000NamesIsRefused", "Black Level Subtraction",
         [](BoardWindow& board) { board.boardReplies(fileList, fileListReply(100000, "calibration", ".xml")); },
         [](BoardWindow& board) { menuShow(calibrationRemote(board)); },
         "The board's list of calibration files (100000 names) " + tooMany,
         [](BoardWindow& board) {
             EXPECT_TRUE(calibrationRemote(board)->actions().isEmpty()) << "as after a failed list";
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList});
         }},
        {"CalibrationListOf1000NamesIsOffered", "Black Level Subtraction",
         [](BoardWindow& board) { board.boardReplies(fileList, fileListReply(1000, "calibration", ".xml")); },
         [](BoardWindow& board) { menuShow(calibrationRemote(board)); }, "",
         [](BoardWindow& board) {
             const QStringList titles = titlesOf(calibrationRemote(board));
             ASSERT_EQ(titles.size(), 1000);
             EXPECT_EQ(titles.front(), "calibration_00000.xml");
             EXPECT_EQ(titles.back(), "calibration_00999.xml");
             QMenu* pLast = calibrationRemote(board)->actions().back()->menu();
             ASSERT_NE(pLast, nullptr);
             EXPECT_EQ(menuOpen(pLast), (QStringList{"Activate", "Download", "Remove"}));
             pLast->hide();
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList});
         }},
        {"CalibrationNamesNotPlainAreLeftOut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardReplies(fileList, fileListReply(1, "calibration", ".xml", notPlainNames(".xml")));
         },
         [](BoardWindow& board) { menuShow(calibrationRemote(board)); },
         "3 calibration file name(s) of the board are not plain file names and are not offered",
         [](BoardWindow& board) {
             EXPECT_EQ(titlesOf(calibrationRemote(board)), QStringList{"calibration_00000.xml"});
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList}) << "Remove never sends them";
         }},
        {"CalibrationNamesAllNotPlainLeaveNotFound", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardReplies(fileList, fileListReply(0, "calibration", ".xml", notPlainNames(".xml")));
         },
         [](BoardWindow& board) { menuShow(calibrationRemote(board)); },
         "3 calibration file name(s) of the board are not plain file names and are not offered",
         [](BoardWindow& board) { EXPECT_EQ(titlesOf(calibrationRemote(board)), QStringList{"Not Found"}); }},

        // The test images of "Image Control".
        {"TestImageListOf100000NamesIsRefused", "Input Control",
         [](BoardWindow& board) {
             imagePageShow(board);
             board.boardReplies(fileList, fileListReply(100000, "image", ".pgm"));
         },
         [](BoardWindow& board) { menuShow(imageRemote(board)); },
         "The board's list of test images (100000 names) " + tooMany,
         [](BoardWindow& board) {
             EXPECT_TRUE(imageRemote(board)->actions().isEmpty());
             EXPECT_EQ(menuButton(*board.window().findChild<ImageWidget*>())->text(), "Select Image (*.pgm)");
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList});
         }},
        {"TestImageListOf1000NamesIsOffered", "Input Control",
         [](BoardWindow& board) {
             imagePageShow(board);
             board.boardReplies(fileList, fileListReply(1000, "image", ".pgm"));
         },
         [](BoardWindow& board) { menuShow(imageRemote(board)); }, "",
         [](BoardWindow& board) {
             const QStringList titles = titlesOf(imageRemote(board));
             ASSERT_EQ(titles.size(), 1000);
             EXPECT_EQ(titles.back(), "image_00999.pgm");
         }},
        {"TestImageNamesNotPlainAreLeftOut", "Input Control",
         [](BoardWindow& board) {
             imagePageShow(board);
             board.boardReplies(fileList, fileListReply(1, "image", ".pgm", notPlainNames(".pgm")));
         },
         [](BoardWindow& board) { menuShow(imageRemote(board)); },
         "3 image name(s) of the board are not plain file names and are not offered",
         [](BoardWindow& board) {
             EXPECT_EQ(titlesOf(imageRemote(board)), QStringList{"image_00000.pgm"});
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList}) << "Remove never sends them";
         }},

        // Names of 30 KB, 30 MB in all: no file of this machine can take
        // such a name, so none is offered, and none costs a menu entry.
        {"CalibrationNamesOfThirtyKilobytesAreLeftOut", "Black Level Subtraction",
         [](BoardWindow& board) {
             std::vector<std::string> names;
             for (int i = 0; i < 999; ++i) {
                 names.push_back(std::to_string(i) + std::string(30000, 'n') + ".xml");
             }
             board.boardReplies(fileList, fileListReply(1, "calibration", ".xml", names));
         },
         [](BoardWindow& board) { menuShow(calibrationRemote(board)); },
         "999 calibration file name(s) of the board are not plain file names and are not offered",
         [](BoardWindow& board) {
             EXPECT_EQ(titlesOf(calibrationRemote(board)), QStringList{"calibration_00000.xml"});
         }},

        // The sensor drivers of "Sensor Control".
        {"SensorDriverNamesNotPlainAreLeftOut", "Input Control",
         [](BoardWindow& board) {
             board.boardReplies(fileList, fileListReply(1, "sensor", ".drv", notPlainNames(".drv")));
         },
         [](BoardWindow& board) { menuShow(driverButton(board)->menu()); },
         "3 sensor driver name(s) of the board are not plain file names and are not offered",
         [](BoardWindow& board) {
             EXPECT_EQ(titlesOf(driverButton(board)->menu()), QStringList{"sensor_00000.drv"});
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList});
         }},
        {"SensorDriverListOf100000NamesIsRefused", "Input Control",
         [](BoardWindow& board) { board.boardReplies(fileList, fileListReply(100000, "sensor", ".drv")); },
         [](BoardWindow& board) { menuShow(driverButton(board)->menu()); },
         "The board's list of sensor drivers (100000 names) " + tooMany,
         [](BoardWindow& board) {
             EXPECT_TRUE(driverButton(board)->menu()->actions().isEmpty()) << "as after a failed list";
             EXPECT_EQ(driverButton(board)->text(), "sim-sensor-1080p");
             EXPECT_EQ(board.functions(), std::vector<std::string>{fileList});
         }},

        // Captures: the picture is checked on its size before it is decoded.
        {"CapturePngOf20000x20000IsRefusedByTheViewer", "Black Level Subtraction",
         [huge](BoardWindow& board) {
             captureServes(board, *huge, rest::Camera::Rgb, "RGB_huge.png", blackPng(20000, 20000));
         },
         [huge](BoardWindow& board) { captureImage(board, *huge, 1); }, "",
         [huge](BoardWindow& board) {
             const QString folder = config.preferences.capture.path;
             config.preferences.capture = huge->before;
             ASSERT_EQ(huge->boxes.size(), 1);
             EXPECT_EQ(huge->boxes[0], "Cannot load " + folder +
                                           "/RGB_huge.png.\nThe picture (20000 x 20000 pixels) exceeds 16384 "
                                           "pixels a side, the most that lumidesk accepts from a board; nothing is "
                                           "shown");
             ASSERT_EQ(viewersOf(board).size(), 1);
             EXPECT_TRUE(viewersOf(board)[0]->findChild<QLabel*>()->pixmap(Qt::ReturnByValue).isNull())
                 << "nothing is shown";
             EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Camera::capture(...)"});
         },
         MemoryRise(64 << 20)},
        {"CapturePictureWithinTheLimitsOpens", "Black Level Subtraction",
         [large](BoardWindow& board) {
             captureServes(board, *large, rest::Camera::Rgb, "RGB_large.png", blackPng(4000, 3000));
         },
         [large](BoardWindow& board) { captureImage(board, *large, 0); }, "",
         [large](BoardWindow& board) {
             config.preferences.capture = large->before;
             EXPECT_TRUE(large->boxes.isEmpty());
             ASSERT_EQ(viewersOf(board).size(), 1);
             const QImage shown = viewersOf(board)[0]->findChild<QLabel*>()->pixmap(Qt::ReturnByValue).toImage();
             EXPECT_EQ(shown.size(), QSize(4000, 3000));
             EXPECT_EQ(shown.pixel(3999, 2999), qRgb(0, 0, 0));
         }},
        {"CaptureYuvOfASensorBeyondTheLimitsIsNotConverted", "Black Level Subtraction",
         [yuv](BoardWindow& board) {
             captureServes(board, *yuv, rest::Camera::Yuv, "YUV_huge.yuv", QByteArray(4096, char(128)),
                           onCommand(rest::Sensor::StatusGet, [](Json::Value& jReply) {
                               rest::Sensor::Status status{};
                               if (t_common::Base64::decodeExact(jReply["status"].asString(), &status, sizeof status)) {
                                   status.resolutionCollection.resolution.width = 20000;
                                   status.resolutionCollection.resolution.height = 20000;
                                   jReply["status"] = t_common::Base64::encode(status);
                               }
                           }));
         },
         [yuv](BoardWindow& board) { captureImage(board, *yuv, 0); },
         "The sensor's resolution 20000 x 20000 exceeds 16384 pixels a side, the most that lumidesk accepts from a "
         "board; the YUV image was not converted",
         [yuv](BoardWindow& board) {
             const QString folder = config.preferences.capture.path;
             config.preferences.capture = yuv->before;
             EXPECT_TRUE(viewersOf(board).isEmpty());
             EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"YUV_huge.yuv"}) << "nothing converted";
         }},
    };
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

    const size_t memoryRise = residentRiseOf([&] { (row.userDoes ? row.userDoes : refresh)(board); });

    EXPECT_TRUE(board.statusText().contains(row.message))
        << "status bar: " << board.statusText().left(300).toStdString();
    if (row.memoryRiseMax.bytes > 0 && !isSanitized()) {
        EXPECT_LE(qint64(memoryRise), row.memoryRiseMax.bytes);
    }
    if (row.holds) {
        row.holds(board);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBoard, ::testing::ValuesIn(allCases()), RowName());

}  // namespace

std::vector<HostileCase> hostileBoardCases()
{
    return allCases();
}

}  // namespace lumidesk::test
