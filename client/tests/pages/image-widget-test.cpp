// The input page's "Image Control" page on the simulated board: test
// images uploaded, listed, activated, downloaded, removed and loaded.

#include "board-access-test-support.h"

#include "config/config.h"
#include "main-window.h"
#include "module/image-widget.h"
#include "module/input-widget.h"

#include <rest/file-system.h>
#include <rest/image.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <string>

namespace lumidesk::test {
namespace {

// The simulated board starts with this image in its storage. The load and description checks below
// expect it to be described as 640 x 360 RAW10 with an RGGB pattern.
const char* const TestImage = "sim-test-bars.pgm";
// The image button shows this text whenever no image is chosen. That happens before any choice,
// and after the chosen image is removed.
const char* const Placeholder = "Select Image (*.pgm)";
// Requests are matched by this function name, with the arguments elided, both when filtering the
// request log and when making the board fail or reply for a load.
const char* const Load = "rest::Image::load(...)";

// A binary PGM of `width` x `height` samples up to `maxValue`.
QByteArray pgm(int width, int height, int maxValue)
{
    // The header is text and the samples are raw bytes. For example, pgm(8, 4, 255) gives "P5\n8
    // 4\n255\n" followed by 32 sample bytes.
    QByteArray bytes = QString("P5\n%1 %2\n%3\n").arg(width).arg(height).arg(maxValue).toLatin1();
    // A maximum above 255 takes two bytes per sample, so pgm(4, 2, 4095) gives 16 sample bytes.
    // Every sample holds the same byte, because only the header is read back.
    bytes.append(QByteArray(width * height * (maxValue > 255 ? 2 : 1), '\x10'));
    return bytes;
}

// `bytes` as the file `name` in a folder of the test's own.
QString localWrite(const QString& name, const QByteArray& bytes)
{
    // The folder is relative to the current directory. The file therefore lands wherever the test
    // runs, not under the calibration folder the fixture sets.
    QDir().mkpath("local");
    const QString path = QDir::current().absoluteFilePath("local/" + name);
    QFile file(path);
    // A failed open is reported but not fatal: the path is still returned, and the upload that
    // follows then fails on its own.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

class ImageWidgetTest : public ::testing::Test {
public:
    ImageWidgetTest()
    {
        // The preference is saved before it is overwritten, so the destructor can put it back for
        // later tests.
        calibrationPathBefore = config.preferences.calibration.path;
        QDir().mkpath("calibration");
        // Downloads are saved into this folder. Pointing it at a fresh folder lets the download
        // test demand that the folder holds nothing but the downloaded image.
        config.preferences.calibration.path = QDir::current().absoluteFilePath("calibration");

        // The module combo box switches the input page to its image page. Only after that is there
        // an ImageWidget child to find.
        auto& input = board.showPage<InputWidget>("Input Control");
        userChoose(beside<QComboBox>(input, "Module"), "Image Control");
        page = input.findChild<ImageWidget*>();
        // Showing the page and switching modules may send requests. Clearing the log here means
        // each test sees only the requests caused by its own steps.
        board.requestsClear();
    }
    ~ImageWidgetTest() override { config.preferences.calibration.path = calibrationPathBefore; }

    QPushButton* imageButton() { return menuButton(*page); }
    QMenu* remote() { return submenuOf(imageButton()->menu(), "Remote"); }
    QPushButton* changeImage() { return controlOf<QPushButton>(*page, "Change Image"); }
    QString shown(const QString& label) { return beside<QLabel>(*page, label)->text(); }

    // Picks `action` of the board image `name` under "Remote".
    void remoteChoose(const QString& name, const QString& action)
    {
        // Opening "Remote" is what asks the board for its file list. The per-image submenus exist
        // only after that, so the menu is opened before the image's action is looked up.
        menuOpen(remote());
        QMenu* pImage = actionOf(remote()->actions(), name)->menu();
        // In a void helper this assertion ends only the helper. The calling test then goes on and
        // fails on its next check.
        ASSERT_NE(pImage, nullptr);
        menuChoose(pImage, action);
    }

    // Uploads `path` through the open dialog.
    void upload(const QString& path)
    {
        // The file dialog is modal and would block the click below. The watcher is primed first to
        // answer it with `path`.
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(path));
        menuChoose(imageButton()->menu(), "Local");
    }

    QString calibrationPathBefore;
    BoardWindow board{{{"Input Control"}}};
    ImageWidget* page = nullptr;
};

TEST_F(ImageWidgetTest, ShowingSendsNothingAndTheLabelsWait)
{
    // Refreshing the status must not ask the board for anything while no image is chosen.
    board.refreshStatus();
    EXPECT_TRUE(board.requests().empty());
    EXPECT_EQ(page->objectName(), "Image Control");
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(imageButton()->text(), Placeholder);
    for (const char* label : {"Width", "Height", "Format", "Bayer Pattern"}) {
        EXPECT_EQ(shown(label), "Not Found") << label;
    }
    EXPECT_EQ(menuOpen(imageButton()->menu()), (QStringList{"Local", "Remote"}));
}

// An image of the board's list is activated and loaded: the board
// describes it, with the LSB box's state sent along.
TEST_F(ImageWidgetTest, ABoardImageIsActivatedAndLoaded)
{
    // The remote list lives in the board's root, ".", and is filtered to the "pgm" extension, as
    // the list request below shows.
    EXPECT_EQ(menuOpen(remote()), QStringList{TestImage});
    const auto lists = requestsOf(board, "rest::FileSystem::list");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back()["file.extension"].asString(), "pgm");
    EXPECT_EQ(lists.back()["path"].asString(), ".");
    // The submenu of the image is reached only through the open "Remote" menu, so it is opened
    // again before the submenu is read.
    menuOpen(remote());
    EXPECT_EQ(menuOpen(actionOf(remote()->actions(), TestImage)->menu()),
              (QStringList{"Activate", "Download", "Remove"}));

    remoteChoose(TestImage, "Activate");
    EXPECT_EQ(imageButton()->text(), TestImage);

    // The first pass leaves the LSB box unchecked and the second checks it. The single load
    // request carries the box's state each time.
    for (const bool isLsb : {false, true}) {
        SCOPED_TRACE(isLsb);
        if (isLsb) {
            userClick(controlOf<QCheckBox>(*page, "LSB"));
        }
        // Cleared on each pass, so exactly one request is expected. That request is the load.
        board.requestsClear();
        userClick(changeImage());
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), Load);
        EXPECT_EQ(request["id"].asInt(), int(rest::Image::Load));
        EXPECT_EQ(request["file.name"].asString(), TestImage);
        EXPECT_EQ(request["is.lsb"].asBool(), isLsb);
        EXPECT_EQ(shown("Width"), "640");
        EXPECT_EQ(shown("Height"), "360");
        EXPECT_EQ(shown("Format"), "RAW10");
        EXPECT_EQ(shown("Bayer Pattern"), "RGGB") << "the sensor's pattern";
    }
}

// Names from the board's list reach no menu, path or request unless each
// is the plain name of a file of its own.
TEST_F(ImageWidgetTest, OnlyPlainBoardNamesAreOffered)
{
    // The list reply is replaced with ten names, of which only "ok.pgm" is plain. The other nine,
    // counting the empty name, ".", "..", separators and control characters, are counted in the
    // status text and dropped.
    board.boardEditSet(onCommand(int(rest::FileSystem::List), [](Json::Value& jReply) {
        Json::Value jList(Json::arrayValue);
        for (const std::string& name : {std::string("ok.pgm"), std::string("../up.pgm"), std::string("sub/in.pgm"),
                                        std::string(""), std::string("."), std::string(".."),
                                        std::string("back\\slash.pgm"), std::string("line\nend.pgm"),
                                        std::string("nul\0.pgm", 8), std::string("del\x7f.pgm")}) {
            jList.append(name);
        }
        jReply["file.list"] = jList;
    }));
    EXPECT_EQ(menuOpen(remote()), QStringList{"ok.pgm"});
    EXPECT_EQ(board.statusText(), "9 image name(s) of the board are not plain file names and are not offered");
    // Refused names must not lead to any request at all, not even a removal.
    EXPECT_TRUE(requestsOf(board, "rest::FileSystem::remove").empty());
}

TEST_F(ImageWidgetTest, ABoardWithoutImagesOffersOneInertEntry)
{
    // With the board's only image gone, the list is empty. The menu then holds a single
    // placeholder entry that does nothing when chosen.
    ASSERT_TRUE(QFile::remove(board.boardPath(TestImage)));
    EXPECT_EQ(menuOpen(remote()), QStringList{"Not Found"});
    board.requestsClear();
    menuChoose(remote(), "Not Found");
    EXPECT_EQ(imageButton()->text(), Placeholder);
    // Only the list that reopening "Remote" asked for was sent. Choosing the entry sent nothing.
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::FileSystem::list(...)"});
}

// A local image goes up under its base name, and "Change Image" then
// loads it by that name.
TEST_F(ImageWidgetTest, AnUploadedImageIsLoadedByItsName)
{
    const QByteArray bytes = pgm(8, 4, 255);
    // The file goes up under its base name, not its local path. The last line of the board's log
    // records that name.
    upload(localWrite("test.pgm", bytes));
    EXPECT_EQ(imageButton()->text(), "test.pgm");
    QFile stored(board.boardPath("test.pgm"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << "stored on the board under its name";
    EXPECT_EQ(stored.readAll(), bytes);
    const auto log = board.boardLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("filename=test.pgm"), std::string::npos) << log.back();

    board.requestsClear();
    userClick(changeImage());
    ASSERT_EQ(requestsOf(board, Load).size(), 1u);
    EXPECT_EQ(requestsOf(board, Load)[0]["file.name"].asString(), "test.pgm");
    EXPECT_EQ(shown("Width"), "8");
    EXPECT_EQ(shown("Height"), "4");
    // A maximum of 255 means one byte per sample, which the page shows as RAW8.
    EXPECT_EQ(shown("Format"), "RAW8");
}

TEST_F(ImageWidgetTest, AnImageOfAnotherSampleDepthShowsNoFormatText)
{
    // A maximum of 4095 gives two-byte samples. The page has no format text for this depth, while
    // the size is still shown.
    upload(localWrite("deep.pgm", pgm(4, 2, 4095)));
    userClick(changeImage());
    EXPECT_EQ(shown("Format"), "") << "RAW12 has no text";
    EXPECT_EQ(shown("Width"), "4");
}

TEST_F(ImageWidgetTest, ACancelledOrRefusedUploadSendsNothing)
{
    {
        ModalWatcher modals;
        // Cancelling the file dialog must send nothing. Exactly one dialog, titled "Select File",
        // is seen.
        modals.then(ModalWatcher::reject());
        menuChoose(imageButton()->menu(), "Local");
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Select File");
    }
    // A tab in the name is refused on the client before anything is sent. The refusal is named in
    // the status bar, and the button keeps the placeholder.
    upload(localWrite(QString("tab\tname.pgm"), pgm(2, 2, 255)));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(board.boardLog().empty()) << "nothing went up";
    EXPECT_EQ(imageButton()->text(), Placeholder);
    EXPECT_TRUE(board.statusText().endsWith("is not a plain file name; nothing was sent")) << board.statusText().toStdString();
}

TEST_F(ImageWidgetTest, ADownloadLandsInTheCalibrationFolder)
{
    remoteChoose(TestImage, "Download");
    const QString folder = config.preferences.calibration.path;
    QFile local(folder + "/" + TestImage);
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    QFile original(board.boardPath(TestImage));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(local.readAll(), original.readAll());
    EXPECT_EQ(board.statusText(), QString("Save file %1 to %2").arg(TestImage, folder));
    // The listing includes hidden entries. A temporary or partial file left beside the download
    // would therefore show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{TestImage})
        << "nothing else is left in the folder";
}

TEST_F(ImageWidgetTest, ADownloadThatFailsSaysSo)
{
    // The file is gone, but the list reply still names it. The download is offered, fails, and
    // must not create a local file.
    ASSERT_TRUE(QFile::remove(board.boardPath(TestImage)));
    board.boardEditSet(onCommand(int(rest::FileSystem::List), [](Json::Value& jReply) {
        jReply["file.list"] = Json::Value(Json::arrayValue);
        jReply["file.list"].append(TestImage);
    }));
    remoteChoose(TestImage, "Download");
    EXPECT_FALSE(board.statusText().startsWith("Save file")) << board.statusText().toStdString();
    EXPECT_TRUE(board.statusText().contains(TestImage)) << board.statusText().toStdString();
    EXPECT_FALSE(QFile::exists(config.preferences.calibration.path + "/" + TestImage));
}

// Removing asks first; only Yes removes, and the button forgets the image
// only when it named it.
TEST_F(ImageWidgetTest, RemovingAsksAndResetsTheButtonOnlyForItsImage)
{
    // A second image lets the test tell apart removing another image from removing the active one.
    board.boardWrite("other.pgm", pgm(2, 2, 255));
    remoteChoose(TestImage, "Activate");

    {
        ModalWatcher modals;
        // Answering No must send no removal, yet the warning must still be shown once.
        modals.then(ModalWatcher::press(QMessageBox::No));
        board.requestsClear();
        remoteChoose("other.pgm", "Remove");
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Warning: This action can't be undone");
        EXPECT_EQ(modals.seen()[0].text, "Are you sure to remove this file from remote?");
        EXPECT_TRUE(requestsOf(board, "rest::FileSystem::remove").empty());
    }
    // "other.pgm" is removed first, so the button must keep naming the active image. Only removing
    // the active image itself resets the button to the placeholder.
    for (const char* name : {"other.pgm", TestImage}) {
        SCOPED_TRACE(name);
        ModalWatcher modals;
        modals.then(ModalWatcher::press(QMessageBox::Yes));
        board.requestsClear();
        remoteChoose(name, "Remove");
        const auto removes = requestsOf(board, "rest::FileSystem::remove");
        ASSERT_EQ(removes.size(), 1u);
        EXPECT_EQ(removes[0]["id"].asInt(), int(rest::FileSystem::Remove));
        EXPECT_EQ(removes[0]["path"].asString(), name);
        EXPECT_FALSE(QFile::exists(board.boardPath(name)));
        EXPECT_EQ(imageButton()->text(), name == std::string(TestImage) ? Placeholder : TestImage);
    }
    // After three questions, the page still owns a single message box, so the same box is reused
    // for each question.
    EXPECT_EQ(page->findChildren<QMessageBox*>().size(), 1) << "one question box, asked again";
}

// A removal or an upload the board does not take leaves the button naming
// the image it named.
TEST_F(ImageWidgetTest, AFailedRemovalOrUploadKeepsTheButton)
{
    remoteChoose(TestImage, "Activate");
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::press(QMessageBox::Yes));
        // The board's error text reaches the status bar with a "Server: " prefix, and the button
        // keeps the active image.
        board.boardFails(int(rest::FileSystem::Remove), "read-only storage");
        remoteChoose(TestImage, "Remove");
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(board.statusText(), "Server: read-only storage");
        EXPECT_EQ(imageButton()->text(), TestImage);
    }

    // The file is written before the board stops. Only the upload is meant to fail.
    const QString path = localWrite("late.pgm", pgm(2, 2, 255));
    board.board().stop();
    // The status bar is cleared first, so a non-empty message afterwards can only come from the
    // failed upload.
    board.window().statusBar()->clearMessage();
    upload(path);
    EXPECT_FALSE(board.statusText().isEmpty()) << "the upload failed";
    EXPECT_EQ(imageButton()->text(), TestImage);
}

TEST_F(ImageWidgetTest, ChangeImageWithoutAnImageAsksForOne)
{
    // Clicking twice checks that the warning is shown each time, and that one box is reused rather
    // than created for each click.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ModalWatcher modals;
        modals.then(ModalWatcher::press(QMessageBox::Ok));
        userClick(changeImage());
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Oops");
        EXPECT_EQ(modals.seen()[0].text, "Please select image");
    }
    EXPECT_TRUE(board.requests().empty());
    EXPECT_EQ(page->findChildren<QMessageBox*>().size(), 1);
}

TEST_F(ImageWidgetTest, AFailedLoadKeepsTheDescription)
{
    remoteChoose(TestImage, "Activate");
    userClick(changeImage());
    ASSERT_EQ(shown("Width"), "640");

    // A failed load must leave the description of the last good load in place.
    board.boardFails(Load, "ISP busy");
    userClick(changeImage());
    EXPECT_EQ(board.statusText(), "Server: ISP busy");
    EXPECT_EQ(shown("Width"), "640");

    // A load reply with a metadata record the page cannot decode names the decode error in the
    // status bar and keeps the earlier description.
    board.boardReplies(Load, replyRecord("metadata", 12));
    userClick(changeImage());
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(shown("Format"), "RAW10");
}

TEST_F(ImageWidgetTest, RendersReadably)
{
    remoteChoose(TestImage, "Activate");
    userClick(changeImage());
    // The image page is rendered at its smallest size after a load. The shot must show content
    // rather than a blank window.
    EXPECT_TRUE(showsContent(shootSmallest(board, "board-access-image")));
}

}  // namespace
}  // namespace lumidesk::test
