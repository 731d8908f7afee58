// "Capture Image" as a user meets it, against the simulated board: the
// snapshot's name and locks, the file arriving byte for byte in the capture
// folder, the YUV conversion, the viewer, and what a failing or hostile
// board leaves behind (nothing).

#include "board-window.h"
#include "capture-test-files.h"
#include "modal-watcher.h"
#include "pty-board.h"
#include "widget-shot.h"

#include "base64.h"
#include "capture/capture-flow.h"
#include "image-viewer/image-viewer-main-window.h"
#include "main-window.h"
#include "rest/camera.h"
#include "rest/sensor.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "row-name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

namespace lumidesk::test {
namespace {

using Type = rest::Camera::SnapshotType;



// A main window on the simulated board with a capture folder of its own and
// the board's sensor at a small resolution.
class CaptureBoard {
public:
    // Members are initialised in declaration order: kept first, then folder from folderMake, then
    // board, so the body can use all of them. The locks are switched off so every test starts from
    // mask 0 and sets its own. The resolution is set through the sensor's REST calls, so the
    // request log is cleared last, and requests() then holds only what the capture itself sent.
    explicit CaptureBoard(const ReplyEdit& edit = {}, const QString& folderName = "captures")
        : folder(folderMake(folderName))
    {
        board.boardEditSet(edit);
        config.preferences.capture.path = folder;
        config.preferences.capture.isAe = false;
        config.preferences.capture.isAf = false;
        config.preferences.capture.isAwb = false;
        resolutionSet(64, 48);
        board.requestsClear();
    }

    // Reads the sensor's whole config and changes only width and height before writing it back, so
    // the other fields keep their values. At the default 64 x 48, a YUV frame of two bytes per
    // pixel is 2 * 64 * 48 = 6144 bytes, the figure the bad YUV rows expect.
    static void resolutionSet(uint32_t width, uint32_t height)
    {
        rest::Sensor::Config sensorConfig{};
        rest::Sensor().configGet(sensorConfig);
        sensorConfig.resolution.width = width;
        sensorConfig.resolution.height = height;
        rest::Sensor().configSet(sensorConfig);
    }

    // The action is found by its menu text, ampersand mnemonic included.
    QAction* action() { return board.action("&Capture Image"); }
    // A click on the tool bar's "Capture Image".
    void capture(Type type)
    {
        // The type goes through the preferences, as a user's choice would. The tests check files,
        // viewers and the status straight after trigger() returns.
        config.preferences.capture.snapshotType = type;
        action()->trigger();
    }

    // Viewers are found as children of the main window. A closed viewer still counts here until
    // deferred deletes have been processed.
    QList<ImageViewerMainWindow*> viewers() { return board.window().findChildren<ImageViewerMainWindow*>(); }
    // The "file.name" of the board's reply to the last capture.
    std::string capturedName()
    {
        // Walks every exchange and keeps the name from the last Capture reply. If there is no such
        // exchange, the previous lastName comes back, which is empty on a new CaptureBoard.
        for (const auto& exchange : board.board().exchanges()) {
            if (exchange.request["id"].asInt() == rest::Camera::Capture) {
                lastName = exchange.reply["file.name"].asString();
            }
        }
        return lastName;
    }

    PreferencesKept kept;
    QString folder;
    BoardWindow board;
    std::string lastName;
};

// The type is an int so that the rows can pass 6 and -1, which are outside the enum. Those rows
// expect an empty name.
struct NameCase {
    const char* name;
    int type;
    QString expected;
};

// Gives gtest the row's name in its output, instead of the struct's raw bytes.
void PrintTo(const NameCase& row, std::ostream* os)
{
    *os << row.name;
}

// Every row uses the one moment the test passes in. The name is the type's prefix, then eight date
// digits, an underscore and six time digits.
const NameCase NameCases[] = {
    {"Raw08", Type::Raw08, "RAW08_20260302_140307"}, {"Raw10", Type::Raw10, "RAW10_20260302_140307"},
    {"Raw12", Type::Raw12, "RAW12_20260302_140307"}, {"Raw16", Type::Raw16, "RAW16_20260302_140307"},
    {"Rgb", Type::Rgb, "RGB_20260302_140307"},       {"Yuv", Type::Yuv, "YUV_20260302_140307"},
    {"Unknown6", 6, ""},                             {"Negative", -1, ""},
};

class SnapshotNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SnapshotNameTest, IsThePrefixThenDateAndTime)
{
    // A fixed moment makes every expected name exact.
    const QDateTime when(QDate(2026, 3, 2), QTime(14, 3, 7));
    // The cast lets the out-of-range ints reach snapshotName unchanged.
    EXPECT_EQ(CaptureFlow::snapshotName(static_cast<Type>(GetParam().type), when), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Capture, SnapshotNameTest, ::testing::ValuesIn(NameCases),
                         RowName());

TEST(Capture, LockMaskHasAeAs2AfAs1AwbAs4)
{
    // The three low bits of the loop counter give all eight combinations: bit 0 is AE, bit 1 is AF
    // and bit 2 is AWB. The mask weights them differently. For example, bits = 5 turns on AE and
    // AWB, which gives 2 + 4 = 6, the mask the Raw10 test below expects.
    for (int bits = 0; bits < 8; ++bits) {
        cfg::Capture capture;
        capture.isAe = bits & 1;
        capture.isAf = bits & 2;
        capture.isAwb = bits & 4;
        const uint32_t expected = (capture.isAe ? 2 : 0) + (capture.isAf ? 1 : 0) + (capture.isAwb ? 4 : 0);
        EXPECT_EQ(CaptureFlow::lockMask(capture), expected) << bits;
    }
}

TEST(Capture, ConvertedNameTurnsYuvIntoRgbOnlyInTheFileName)
{
    // Only the file name changes; a folder containing ".YUV." keeps its path. Everything from the
    // file name's first dot onward becomes ".ppm", so "YUV_x.tar.yuv" turns into "RGB_x.ppm", and
    // a name with no prefix and no extension just gains ".ppm".
    EXPECT_EQ(CaptureFlow::convertedName("/a/my.YUV.dir/YUV_20260302_140307.yuv"),
              "/a/my.YUV.dir/RGB_20260302_140307.ppm");
    EXPECT_EQ(CaptureFlow::convertedName("/a/b/YUV_x.tar.yuv"), "/a/b/RGB_x.ppm");
    EXPECT_EQ(CaptureFlow::convertedName("/a/b/plain"), "/a/b/plain.ppm");
}

TEST(Capture, Raw10WithAeAndAwbLockedSendsTheNameAndMask6)
{
    CaptureBoard capture;
    config.preferences.capture.isAe = true;
    config.preferences.capture.isAwb = true;
    capture.capture(Type::Raw10);
    // The constructor cleared the log, so the front request is the capture itself.
    const auto requests = capture.board.requests();
    ASSERT_FALSE(requests.empty());
    const Json::Value& jRequest = requests.front();
    EXPECT_EQ(jRequest["id"].asInt(), rest::Camera::Capture);
    // AE (2) plus AWB (4) gives mask 6.
    EXPECT_EQ(jRequest["lock.type"].asUInt(), 6u);
    EXPECT_EQ(jRequest["snapshot.type"].asInt(), 1);
    // The real clock sets the digits, so only the shape of the name is checked.
    EXPECT_TRUE(QRegularExpression("^RAW10_[0-9]{8}_[0-9]{6}$")
                    .match(QString::fromStdString(jRequest["file.name"].asString()))
                    .hasMatch())
        << jRequest["file.name"].asString();
}

struct TypeCase {
    const char* name;
    Type type;
    const char* extension;
};

void PrintTo(const TypeCase& row, std::ostream* os)
{
    *os << row.name;
}

// The raw types arrive as .pgm, RGB as .ppm and YUV as .yuv.
const TypeCase TypeCases[] = {
    {"Raw08", Type::Raw08, ".pgm"}, {"Raw10", Type::Raw10, ".pgm"}, {"Raw12", Type::Raw12, ".pgm"},
    {"Raw16", Type::Raw16, ".pgm"}, {"Rgb", Type::Rgb, ".ppm"},     {"Yuv", Type::Yuv, ".yuv"},
};

class CaptureTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CaptureTypeTest, ArrivesByteForByteAndShowsInTheViewer)
{
    CaptureBoard capture;
    capture.capture(GetParam().type);

    // The board picks the name, so the test reads it from the reply rather than predicting it.
    const std::string name = capture.capturedName();
    ASSERT_TRUE(QString::fromStdString(name).endsWith(GetParam().extension)) << name;
    const QString local = capture.folder + "/" + QString::fromStdString(name);
    // The local copy must match the board's file byte for byte.
    EXPECT_EQ(bytesOf(local), bytesOf(capture.board.boardPath(name)));
    // The action is enabled again once the capture has finished.
    EXPECT_TRUE(capture.action()->isEnabled());

    ASSERT_EQ(capture.viewers().size(), 1);
    ImageViewerMainWindow& viewer = *capture.viewers().front();
    EXPECT_TRUE(viewer.isVisible());
    // A YUV capture is shown through its converted image, which also sits in the folder. That is
    // why the single-entry folder check applies only to the other types.
    if (GetParam().type == Type::Yuv) {
        EXPECT_EQ(viewer.fileName(), CaptureFlow::convertedName(local));
    } else {
        EXPECT_EQ(viewer.fileName(), local);
        EXPECT_EQ(entriesOf(capture.folder), QStringList{QString::fromStdString(name)});
    }
}

INSTANTIATE_TEST_SUITE_P(Capture, CaptureTypeTest, ::testing::ValuesIn(TypeCases),
                         RowName());

// In a binary PPM the pixels follow the header at three bytes each, row by row. For example, at
// width 320, pixel (220, 0) starts 660 bytes after the header. The uchar casts keep values above
// 127 from turning negative when char is signed.
QRgb pixelOf(const QByteArray& ppm, int headerSize, int width, int x, int y)
{
    const int at = headerSize + 3 * (y * width + x);
    return qRgb(uchar(ppm[at]), uchar(ppm[at + 1]), uchar(ppm[at + 2]));
}

TEST(CaptureYuv, IsConvertedIntoAPpmImageBesideItAndShown)
{
    CaptureBoard capture;
    // Set after construction, so the capture uses 320 x 240, which gives eight bars of 40 columns
    // each.
    CaptureBoard::resolutionSet(320, 240);
    capture.capture(Type::Yuv);
    const QString yuvName = QString::fromStdString(capture.capturedName());
    ASSERT_TRUE(yuvName.startsWith("YUV_")) << qPrintable(yuvName);
    // Drops "YUV_", cuts at the first dot and adds the "RGB_" prefix and ".ppm", which is the
    // naming convertedName is expected to follow.
    const QString rgbName = "RGB_" + yuvName.mid(4).section('.', 0, 0) + ".ppm";
    EXPECT_EQ(entriesOf(capture.folder), (QStringList{rgbName, yuvName}));

    const QByteArray ppm = bytesOf(capture.folder + "/" + rgbName);
    const QByteArray header("P6\n320 240\n255\n");
    // The header is 15 bytes, so the file must be 15 + 3 * 320 * 240 = 230415 bytes.
    ASSERT_EQ(ppm.size(), header.size() + 3 * 320 * 240);
    EXPECT_EQ(ppm.left(header.size()), header);
    // The board's picture: eight colour bars, brightest at the top; the
    // first is white, the sixth red.
    EXPECT_EQ(pixelOf(ppm, header.size(), 320, 0, 0), qRgb(255, 255, 255));
    // The sixth bar is index 5, and its middle column is 5 * 40 + 20 = 220, away from the edges it
    // shares with its neighbours. The loose bounds leave room for rounding in the conversion.
    const QRgb red = pixelOf(ppm, header.size(), 320, 5 * 40 + 20, 0);
    EXPECT_GT(qRed(red), 240);
    EXPECT_LT(qGreen(red), 16);
    EXPECT_LT(qBlue(red), 16);

    ASSERT_EQ(capture.viewers().size(), 1);
    ImageViewerMainWindow& viewer = *capture.viewers().front();
    EXPECT_EQ(viewer.fileName(), capture.folder + "/" + rgbName);
    // The viewer's rendering is checked as well as the file, so the red bar must actually reach
    // the screen.
    const QImage shot = shoot(viewer, "image-viewer-yuv-capture");
    EXPECT_TRUE(showsContent(shot));
    EXPECT_TRUE(anyPixel(shot, [](const QColor& c) { return c.red() > 200 && c.green() < 40 && c.blue() < 40; }))
        << "the red bar shows";
}

TEST(CaptureYuv, AFolderWithADotAndYuvInItsPathKeepsItsPath)
{
    // A dot and "YUV" in the folder name must not affect the converted name.
    CaptureBoard capture({}, "my.YUV.captures");
    capture.capture(Type::Yuv);
    const QString yuvName = QString::fromStdString(capture.capturedName());
    const QString rgbName = "RGB_" + yuvName.mid(4).section('.', 0, 0) + ".ppm";
    EXPECT_EQ(entriesOf(capture.folder), (QStringList{rgbName, yuvName}));
}

// The board names its snapshot "YUV_fixed.yuv" (a file the test put there).
ReplyEdit fixedName(const std::string& name)
{
    // Makes the board answer every Capture with this name. The test has to write the file on the
    // board itself.
    return onCommand(rest::Camera::Capture, [name](Json::Value& jReply) { jReply["file.name"] = name; });
}

TEST(CaptureYuv, AnExistingConvertedImageStaysAndTheNewOneTakesAFreeName)
{
    CaptureBoard capture(fixedName("YUV_fixed.yuv"));
    // One 64 x 48 YUV frame, so the conversion succeeds.
    capture.board.boardWrite("YUV_fixed.yuv", QByteArray(2 * 64 * 48, char(128)));
    // A file of the converted image's name already exists in the folder; its contents must
    // survive.
    bytesWrite(capture.folder + "/RGB_fixed.ppm", "mine");
    capture.capture(Type::Yuv);

    EXPECT_EQ(bytesOf(capture.folder + "/RGB_fixed.ppm"), QByteArray("mine"));
    // The conversion leaves the existing file alone and writes to the next free name, "_1".
    EXPECT_EQ(entriesOf(capture.folder), (QStringList{"RGB_fixed.ppm", "RGB_fixed_1.ppm", "YUV_fixed.yuv"}));
    const QByteArray ppm = bytesOf(capture.folder + "/RGB_fixed_1.ppm");
    EXPECT_TRUE(ppm.startsWith("P6\n64 48\n255\n"));
    ASSERT_EQ(capture.viewers().size(), 1);
    EXPECT_EQ(capture.viewers().front()->fileName(), capture.folder + "/RGB_fixed_1.ppm");
}

TEST(CaptureYuv, ANameOfAFullFolderEntryCapturedTwiceKeepsBothCapturesAndTheirImages)
{
    // 255 bytes, no extension: the converted image's ".ppm" and the second
    // capture's "_1" make names beyond a folder entry, which are shortened.
    const std::string name = "YUV_" + std::string(251, 'n');
    // The name is 4 + 251 = 255 characters.
    CaptureBoard capture(fixedName(name));
    capture.board.boardWrite(name, QByteArray(2 * 64 * 48, char(128)));
    capture.capture(Type::Yuv);
    // The second download collides with the first, and adding "_1" would give 257 characters.
    capture.capture(Type::Yuv);

    const QString n = "n";
    const QString first = QString::fromStdString(name);
    // Two "n" are dropped to make room for "_1": 4 + 249 + 2 = 255.
    const QString second = "YUV_" + n.repeated(249) + "_1";
    // The second image's name, shortened, is the first's: it takes "_1".
    const QString firstImage = "RGB_" + n.repeated(247) + ".ppm";
    // The second capture's image, shortened to 255, would take the first image's name, so it drops
    // two more "n" for "_1": 4 + 245 + 6 = 255.
    const QString secondImage = "RGB_" + n.repeated(245) + "_1.ppm";
    const QStringList entries = entriesOf(capture.folder);
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()), (QSet<QString>{firstImage, secondImage, second, first}));
    // A failed file operation would show up here as a "Cannot" message.
    EXPECT_FALSE(capture.board.statusText().contains("Cannot")) << qPrintable(capture.board.statusText());
    EXPECT_EQ(bytesOf(capture.folder + "/" + second), bytesOf(capture.board.boardPath(name)));
    EXPECT_TRUE(bytesOf(capture.folder + "/" + firstImage).startsWith("P6\n64 48\n255\n"));
    EXPECT_TRUE(bytesOf(capture.folder + "/" + secondImage).startsWith("P6\n64 48\n255\n"));
    // One viewer for each capture.
    ASSERT_EQ(capture.viewers().size(), 2);
}

// The bytes field is the size of the YUV file served by the board, and message is a part the
// status must contain.
struct BadYuvCase {
    const char* name;
    ReplyEdit edit;
    int bytes;
    const char* message;
};

void PrintTo(const BadYuvCase& row, std::ostream* os)
{
    *os << row.name;
}

// The sensor status with another width.
ReplyEdit statusWidth(uint32_t width)
{
    return onCommand(rest::Sensor::StatusGet, [width](Json::Value& jReply) {
        rest::Sensor::Status status{};
        if (!t_common::Base64::decodeExact(jReply["status"].asString(), &status, sizeof status)) {
            return;
        }
        status.resolutionCollection.resolution.width = width;
        jReply["status"] = t_common::Base64::encode(status);
    });
}

// Applies both edits to the same reply, in order, so that a name edit and a sensor edit can be
// combined in one row.
ReplyEdit both(ReplyEdit a, ReplyEdit b)
{
    return [a, b](const Json::Value& jRequest, Json::Value& jReply) {
        a(jRequest, jReply);
        b(jRequest, jReply);
    };
}

// 6143 bytes is one short of the 6144 that 64 x 48 needs. A width of 65600 does not fit in 16
// bits. The last row makes the sensor status request itself fail.
const BadYuvCase BadYuvCases[] = {
    {"ShorterThanTheResolution", fixedName("YUV_short.yuv"), 2 * 64 * 48 - 1, "needs 6144"},
    {"ZeroWidth", both(fixedName("YUV_short.yuv"), statusWidth(0)), 2 * 64 * 48, "resolution 0 x 48"},
    {"WidthAbove16Bits", both(fixedName("YUV_short.yuv"), statusWidth(65536 + 64)), 2 * 64 * 48,
     "resolution 65600 x 48"},
    {"SensorStatusFails",
     both(fixedName("YUV_short.yuv"), onCommand(rest::Sensor::StatusGet,
                                                [](Json::Value& jReply) {
                                                    jReply["error"] = 1;
                                                    jReply["message"] = "sensor gone";
                                                })),
     2 * 64 * 48, "sensor gone"},
};

class BadYuvTest : public ::testing::TestWithParam<BadYuvCase> {};

TEST_P(BadYuvTest, IsReportedAndNothingIsConvertedOrShown)
{
    CaptureBoard capture(GetParam().edit);
    // The board serves this file under the name that the edit gives.
    const QByteArray yuv(GetParam().bytes, char(100));
    capture.board.boardWrite("YUV_short.yuv", yuv);
    capture.capture(Type::Yuv);

    EXPECT_TRUE(capture.board.statusText().contains(GetParam().message)) << qPrintable(capture.board.statusText());
    // The download stays as it came, but no image is converted from it and none is shown.
    EXPECT_EQ(entriesOf(capture.folder), QStringList{"YUV_short.yuv"});
    EXPECT_EQ(bytesOf(capture.folder + "/YUV_short.yuv"), yuv);
    EXPECT_TRUE(capture.viewers().isEmpty());
    EXPECT_TRUE(capture.action()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(CaptureYuv, BadYuvTest, ::testing::ValuesIn(BadYuvCases),
                         RowName());

TEST(Capture, AnExistingFileOfTheBoardsNameStaysAndTheNewOneTakesAFreeName)
{
    CaptureBoard capture(fixedName("fixed.pgm"));
    // A tiny binary PGM with two pixels, so the viewer can open the capture.
    capture.board.boardWrite("fixed.pgm", "P5\n2 1\n255\n\x10\x20");
    bytesWrite(capture.folder + "/fixed.pgm", "mine");
    // The user's file is older than the capture (the viewer shows the
    // folder's newest file; one of the same instant, not an image, would
    // stop the test on a message box).
    ageSet(capture.folder + "/fixed.pgm", 60);
    capture.capture(Type::Raw08);

    EXPECT_EQ(bytesOf(capture.folder + "/fixed.pgm"), QByteArray("mine"));
    // The new capture goes under the next free name, with the user's file left unchanged.
    EXPECT_EQ(bytesOf(capture.folder + "/fixed_1.pgm"), bytesOf(capture.board.boardPath("fixed.pgm")));
    EXPECT_EQ(entriesOf(capture.folder), (QStringList{"fixed.pgm", "fixed_1.pgm"}));
    ASSERT_EQ(capture.viewers().size(), 1);
    EXPECT_EQ(capture.viewers().front()->fileName(), capture.folder + "/fixed_1.pgm");
}

class HostileCaptureTest : public ::testing::TestWithParam<HostileName> {};

TEST_P(HostileCaptureTest, IsRefusedAndNothingIsWritten)
{
    // The board replies with a name that should not reach the local disk.
    CaptureBoard capture(fixedName(GetParam().boardName));
    // Whatever the board could serve under that name.
    capture.board.boardWrite("sub/escaped.xml", "P5\n1 1\n255\n\x01");
    // Comparing before and after shows that nothing was created anywhere that localEntries looks.
    const QSet<QString> before = localEntries();
    capture.capture(Type::Raw08);

    EXPECT_TRUE(capture.board.statusText().contains("is not a plain file name")) << qPrintable(capture.board.statusText());
    EXPECT_EQ(localEntries(), before);
    EXPECT_TRUE(capture.viewers().isEmpty());
    EXPECT_TRUE(capture.action()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Capture, HostileCaptureTest, ::testing::ValuesIn(hostileNames()),
                         RowName());

TEST(Capture, ABoardThatSendsManyRepliesToOneCaptureGetsOnlyTheFirstTaken)
{
    CaptureBoard capture;
    capture.board.boardWrite("one.pgm", "P5\n2 1\n255\n\x10\x20");
    capture.board.boardWrite("two.pgm", "P5\n2 1\n255\n\x30\x40");
    std::string replies;
    // Three JSON replies go back to back in one answer to a single Capture.
    for (const char* name : {"one.pgm", "two.pgm", "two.pgm"}) {
        replies += std::string(R"({"error":0,"message":"","file.name":")") + name + "\"}";
    }
    // Replaces the board's whole answer to Capture with the joined replies.
    capture.board.board().replyReplace(rest::Camera::Capture, replies);
    capture.capture(Type::Raw08);

    // Only the first reply is downloaded and shown; the status counts the other two.
    EXPECT_EQ(entriesOf(capture.folder), QStringList{"one.pgm"});
    EXPECT_EQ(capture.viewers().size(), 1);
    EXPECT_TRUE(capture.board.statusText().endsWith("the board sent 2 more replies to this capture, which were ignored"))
        << capture.board.statusText().toStdString();
    EXPECT_TRUE(capture.action()->isEnabled());
}

TEST(Capture, AFailedReplyShowsItsMessageAndDownloadsNothing)
{
    CaptureBoard capture(onCommand(rest::Camera::Capture, [](Json::Value& jReply) {
        jReply["error"] = 1;
        jReply["message"] = "snapshot buffer busy";
    }));
    capture.capture(Type::Raw08);
    // The board's message is shown exactly as it was sent.
    EXPECT_EQ(capture.board.statusText(), "snapshot buffer busy");
    EXPECT_TRUE(entriesOf(capture.folder).isEmpty());
    EXPECT_TRUE(capture.viewers().isEmpty());
    EXPECT_TRUE(capture.action()->isEnabled());
}

TEST(Capture, AnUnknownTypeSendsAnEmptyNameAndShowsTheBoardsRefusal)
{
    CaptureBoard capture;
    // Type 6 gets an empty snapshot name, and the request is sent anyway.
    capture.capture(static_cast<Type>(6));
    const auto exchange = capture.board.board().lastExchange();
    EXPECT_EQ(exchange.request["file.name"].asString(), "");
    // The board's refusal reaches the status bar exactly as sent.
    EXPECT_EQ(capture.board.statusText().toStdString(), exchange.reply["message"].asString());
    EXPECT_FALSE(capture.board.statusText().isEmpty());
    EXPECT_TRUE(entriesOf(capture.folder).isEmpty());
}

TEST(Capture, AStoppedBoardIsReportedAndTheActionComesBack)
{
    CaptureBoard capture;
    // The stopped board leaves the request with no answer, which has to surface as a message.
    capture.board.board().stop();
    capture.capture(Type::Raw08);
    EXPECT_FALSE(capture.board.statusText().isEmpty());
    EXPECT_TRUE(capture.action()->isEnabled());
    EXPECT_TRUE(entriesOf(capture.folder).isEmpty());
}

TEST(Capture, OverTheSerialLineTheActionComesBackWithAMessage)
{
    CaptureBoard capture;
    PtyBoard line;
    Json::Value jConfig;
    jConfig["type"] = "uart";
    jConfig["port"] = line.path();
    // Switches the window's client to the serial line before the capture is triggered.
    capture.board.window().clientHolderSet(jConfig);
    capture.capture(Type::Raw08);

    EXPECT_TRUE(capture.action()->isEnabled());
    // The capture is declined with this message.
    EXPECT_EQ(capture.board.statusText(), "Capture Image needs the HTTP connection to the board");
    EXPECT_TRUE(entriesOf(capture.folder).isEmpty());
    EXPECT_TRUE(capture.viewers().isEmpty());
}

// The folder is a function, so it is worked out only when its row runs. This means it uses that
// run's working directory, and the SymbolicLink row creates its link only then.
struct FolderCase {
    const char* name;
    std::function<QString()> folder;
    const char* message;
};

void PrintTo(const FolderCase& row, std::ostream* os)
{
    *os << row.name;
}

const char* const SameFolder = "The image cannot be saved to the same path as lumidesk. Select another path";

// All rows after the first write the working directory in a different way: directly, as ".", with
// a trailing slash, through "captures/..", and through a link. Each must get the same refusal.
const FolderCase FolderCases[] = {
    {"Missing", [] { return QDir::currentPath() + "/missing"; }, "The directory does not exist."},
    {"WorkingDirectory", [] { return QDir::currentPath(); }, SameFolder},
    {"Dot", [] { return QString("."); }, SameFolder},
    {"TrailingSlash", [] { return QDir::currentPath() + "/"; }, SameFolder},
    {"ThroughSubFolderAndBack", [] { return QDir::currentPath() + "/captures/.."; }, SameFolder},
    {"SymbolicLink",
     [] {
         // Creates a symbolic link named "here", in the working directory, that points back at the
         // working directory.
         QFile::link(QDir::currentPath(), "here");
         return QDir::currentPath() + "/here";
     },
     SameFolder},
};

class CaptureFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CaptureFolderTest, IsRefusedWithABoxAndNothingIsSent)
{
    CaptureBoard capture;
    config.preferences.capture.path = GetParam().folder();
    // The watcher is set up before the trigger, because the box is modal and nobody else would
    // answer it.
    ModalWatcher modals;
    // Ok is pressed on the box once it appears.
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    capture.capture(Type::Raw08);

    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Select Directory");
    EXPECT_EQ(modals.seen()[0].text, GetParam().message);
    // The refusal comes before anything is sent to the board.
    EXPECT_TRUE(capture.board.requests().empty());
    EXPECT_TRUE(capture.action()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Capture, CaptureFolderTest, ::testing::ValuesIn(FolderCases),
                         RowName());

TEST(Capture, EachCaptureOpensAViewerOfItsOwnThatGoesWhenClosed)
{
    CaptureBoard capture(fixedName("fixed.pgm"));
    capture.board.boardWrite("fixed.pgm", "P5\n2 1\n255\n\x10\x20");
    // Both captures use one board name, so the second lands as "_1".
    capture.capture(Type::Raw08);
    capture.capture(Type::Raw08);
    ASSERT_EQ(capture.viewers().size(), 2);
    EXPECT_EQ(entriesOf(capture.folder), (QStringList{"fixed.pgm", "fixed_1.pgm"}));
    capture.viewers().front()->close();
    // The count drops only after the posted deferred deletes have been processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(capture.viewers().size(), 1);
}

}  // namespace
}  // namespace lumidesk::test
