// The File menu's calibration commands against the simulated board: upload
// and activate, the Remote list with activate, download and remove, and
// export; what arrives locally is compared byte for byte with the board's
// file, and names from the board never leave the calibration folder.

#include "board-window.h"
#include "capture-test-files.h"
#include "modal-watcher.h"

#include "main-window.h"
#include "rest/camera.h"
#include "rest/file-system.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include "row-name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

namespace lumidesk::test {
namespace {



// A board reply edit that turns the reply to command `id` into a failure with error 1 and the
// given message.
ReplyEdit refusal(int id, const char* message)
{
    return onCommand(id, [message](Json::Value& jReply) {
        jReply["error"] = 1;
        jReply["message"] = message;
    });
}


// The submenu whose action text is exactly `title`, mnemonic ampersand included; null when none
// matches.
QMenu* menuOf(QMenu* pMenu, const QString& title)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu() && pAction->text() == title) {
            return pAction->menu();
        }
    }
    return nullptr;
}

// The first action of the menu whose text is exactly `text`; null when none matches.
QAction* entryOf(QMenu* pMenu, const QString& text)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == text) {
            return pAction;
        }
    }
    return nullptr;
}

// A main window on the board with a calibration folder of its own.
class CalibrationBoard {
public:
    // Installs `edit` on the board first and points the calibration preference at the new folder,
    // so downloads and exports land there. It then clears the requests made so far, so each test
    // sees only those its own command causes.
    explicit CalibrationBoard(const ReplyEdit& edit = {}) : folder(folderMake("calibration"))
    {
        board.boardEditSet(edit);
        config.preferences.calibration.path = folder;
        board.requestsClear();
    }


    QMenu* importMenu()
    {
        // Looks up File > Import All Settings; null if the menu bar has no File menu.
        for (QAction* pAction : board.window().menuBar()->actions()) {
            if (pAction->text() == "&File") {
                return menuOf(pAction->menu(), "&Import All Settings");
            }
        }
        return nullptr;
    }
    // Opens "Remote" as a user does (the list is read as it shows) and
    // closes it again.
    QMenu* remote()
    {
        QMenu* pRemote = menuOf(importMenu(), "Remote");
        // popup() shows the menu and hide() closes it at once, so no event loop waits for a user.
        pRemote->popup(QPoint(0, 0));
        pRemote->hide();
        return pRemote;
    }
    // The titles of Remote in menu order, read afresh by opening it.
    QStringList remoteTitles()
    {
        QStringList titles;
        for (QAction* pAction : remote()->actions()) {
            titles << pAction->text();
        }
        return titles;
    }
    // Opens the submenu of the file `title` in "Remote" as a user does (its
    // entries are made as it shows) and closes it again; null when there
    // is none.
    QMenu* remoteFile(const QString& title)
    {
        // Looked up in a fresh listing, since remote() opens Remote again.
        QMenu* pFile = menuOf(remote(), title);
        if (pFile) {
            pFile->popup(QPoint(0, 0));
            pFile->hide();
        }
        return pFile;
    }
    // The entry `text` of the file `title` in "Remote".
    void remoteTrigger(const QString& title, const QString& text)
    {
        // A failed assertion here returns from this helper only, and the caller's later checks
        // then report what did not happen.
        QMenu* pFile = remoteFile(title);
        ASSERT_NE(pFile, nullptr) << qPrintable(title);
        QAction* pEntry = entryOf(pFile, text);
        ASSERT_NE(pEntry, nullptr) << qPrintable(text);
        pEntry->trigger();
    }

    // Declared first, so it is constructed before the folder and the board window and destroyed
    // after them.
    PreferencesKept kept;
    QString folder;
    BoardWindow board;
};

// A small calibration file; uploads and downloads are compared with it byte for byte.
const QByteArray Calibration("<?xml version=\"1.0\"?>\n<calibration>\n  <gain>1.5</gain>\n</calibration>\n");

TEST(CalibrationLocal, UploadsTheChosenFileAndHasTheBoardLoadIt)
{
    CalibrationBoard calibration;
    const QString local = calibration.folder + "/tuned.xml";
    bytesWrite(local, Calibration);
    ModalWatcher modals;
    // The file dialog answers with the local file, so the board receives a copy under its bare
    // name and one request to load it.
    modals.then(ModalWatcher::chooseFile(local));
    calibration.board.action("Local")->trigger();

    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Select File");
    EXPECT_EQ(bytesOf(calibration.board.boardPath("tuned.xml")), Calibration);
    const auto requests = calibration.board.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["id"].asInt(), rest::Camera::CalibrationSet);
    // The board is told the bare file name, not the local path.
    EXPECT_EQ(requests[0]["calib.file"].asString(), "tuned.xml");
    EXPECT_EQ(calibration.board.statusText(), "Upload file from " + local);
}

// Cancelling the dialog leaves the board's files and the request log as they were.
TEST(CalibrationLocal, CancellingSendsNothing)
{
    CalibrationBoard calibration;
    const QString boardRoot = QString::fromStdString(calibration.board.board().root().string());
    const QStringList before = entriesOf(boardRoot);
    ModalWatcher modals;
    modals.then(ModalWatcher::reject());
    calibration.board.action("Local")->trigger();
    EXPECT_TRUE(calibration.board.requests().empty());
    EXPECT_EQ(entriesOf(boardRoot), before);
}

// The refusal comes from the load command after the upload, so the board's copy is still there.
TEST(CalibrationLocal, ARefusedActivationShowsTheBoardsMessageAndTheFileStaysUploaded)
{
    CalibrationBoard calibration(refusal(rest::Camera::CalibrationSet, "calibration does not fit the sensor"));
    const QString local = calibration.folder + "/tuned.xml";
    bytesWrite(local, Calibration);
    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(local));
    calibration.board.action("Local")->trigger();
    EXPECT_TRUE(calibration.board.statusText().contains("calibration does not fit the sensor"))
        << qPrintable(calibration.board.statusText());
    EXPECT_EQ(bytesOf(calibration.board.boardPath("tuned.xml")), Calibration);
}

TEST(CalibrationRemote, ABoardWithoutFilesShowsNotFound)
{
    CalibrationBoard calibration;
    // With no .xml files, the list holds a single placeholder entry.
    EXPECT_EQ(calibration.remoteTitles(), QStringList{"Not Found"});
}

TEST(CalibrationRemote, ListsTheBoardsXmlFilesEachWithItsThreeEntriesAndIsReadAgainOnEachShowing)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    calibration.board.boardWrite("b&c.xml", Calibration);
    calibration.board.boardWrite("notes.txt", "x");
    // notes.txt is left out, and the menu text doubles '&' so that Qt does not take it as a
    // mnemonic.
    EXPECT_EQ(calibration.remoteTitles(), (QStringList{"a.xml", "b&&c.xml"})) << "\"&\" shows as itself";
    QMenu* pFile = calibration.remoteFile("a.xml");
    ASSERT_NE(pFile, nullptr);
    const auto entries = [pFile] {
        QStringList texts;
        for (QAction* pAction : pFile->actions()) {
            texts << pAction->text();
        }
        return texts;
    };
    EXPECT_EQ(entries(), (QStringList{"Activate", "Download", "Remove"}));
    // Opened again, the file's submenu keeps its three entries.
    pFile->popup(QPoint(0, 0));
    pFile->hide();
    EXPECT_EQ(entries(), (QStringList{"Activate", "Download", "Remove"}));

    // A file added after the first showing appears at the next one, so the list is not kept from
    // before.
    calibration.board.boardWrite("d.xml", Calibration);
    EXPECT_EQ(calibration.remoteTitles(), (QStringList{"a.xml", "b&&c.xml", "d.xml"}));
}

// Each showing reads the list again; the submenus of the showings before
// go, and do not pile up for as long as the window lives.
TEST(CalibrationRemote, EachShowingReplacesTheSubmenusOfTheLastOne)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    calibration.board.boardWrite("b.xml", Calibration);
    for (int showing = 0; showing < 5; ++showing) {
        calibration.remoteFile("a.xml");
    }
    // Runs the deleteLater deletions still queued, so the count below sees only the submenus that
    // remain: one per board file, which makes two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMenu* pRemote = menuOf(calibration.importMenu(), "Remote");
    EXPECT_EQ(pRemote->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    QStringList entries;
    for (QAction* pAction : calibration.remoteFile("b.xml")->actions()) {
        entries << pAction->text();
    }
    EXPECT_EQ(entries, (QStringList{"Activate", "Download", "Remove"}));
}

TEST(CalibrationRemote, ActivateLoadsTheFileAndRefreshesThePages)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    // The spy counts MainWindow::refresh, showing whether activation reloads the pages.
    QSignalSpy refreshes(&calibration.board.window(), &MainWindow::refresh);
    calibration.board.requestsClear();
    calibration.remoteTrigger("a.xml", "Activate");
    const auto requests = calibration.board.requests();
    ASSERT_FALSE(requests.empty());
    // back() is used because listing Remote adds its own request before the activation.
    EXPECT_EQ(requests.back()["id"].asInt(), rest::Camera::CalibrationSet);
    EXPECT_EQ(requests.back()["calib.file"].asString(), "a.xml");
    EXPECT_EQ(refreshes.count(), 1);
}

TEST(CalibrationRemote, ARefusedActivationOnlyShowsTheMessage)
{
    CalibrationBoard calibration(refusal(rest::Camera::CalibrationSet, "bad calibration"));
    calibration.board.boardWrite("a.xml", Calibration);
    QSignalSpy refreshes(&calibration.board.window(), &MainWindow::refresh);
    calibration.remoteTrigger("a.xml", "Activate");
    EXPECT_TRUE(calibration.board.statusText().contains("bad calibration"));
    // A refused activation emits no refresh.
    EXPECT_EQ(refreshes.count(), 0);
}

TEST(CalibrationRemote, DownloadArrivesByteForByteInTheCalibrationFolder)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    calibration.remoteTrigger("a.xml", "Download");
    EXPECT_EQ(bytesOf(calibration.folder + "/a.xml"), Calibration);
    // Exactly one file arrives, under the board's name.
    EXPECT_EQ(entriesOf(calibration.folder), QStringList{"a.xml"});
    EXPECT_EQ(calibration.board.statusText(), "Save file a.xml to " + calibration.folder);
}

// One answer to the replace question, and the bytes the local file must hold afterwards.
struct ReplaceCase {
    const char* name;
    QMessageBox::StandardButton answer;
    QByteArray expected;
};

void PrintTo(const ReplaceCase& row, std::ostream* os)
{
    *os << row.name;
}

// Yes takes the board's bytes; No keeps the local "mine".
const ReplaceCase ReplaceCases[] = {
    {"YesReplaces", QMessageBox::Yes, Calibration},
    {"NoKeepsTheLocalFile", QMessageBox::No, "mine"},
};

class DownloadReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(DownloadReplaceTest, AnExistingLocalFileIsReplacedOnlyWhenTheUserSaysSo)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    bytesWrite(calibration.folder + "/a.xml", "mine");
    ModalWatcher modals;
    modals.then(ModalWatcher::press(GetParam().answer));
    calibration.remoteTrigger("a.xml", "Download");
    ASSERT_EQ(modals.seen().size(), 1);
    // The question comes up once and names the file and the folder.
    EXPECT_EQ(modals.seen()[0].text, "a.xml already exists in " + calibration.folder + ".\nDo you want to replace it?");
    EXPECT_EQ(bytesOf(calibration.folder + "/a.xml"), GetParam().expected);
    // Either way no second file appears beside it.
    EXPECT_EQ(entriesOf(calibration.folder), QStringList{"a.xml"});
}

INSTANTIATE_TEST_SUITE_P(CalibrationRemote, DownloadReplaceTest, ::testing::ValuesIn(ReplaceCases),
                         RowName());

// A board whose replies `edit` changes to name a file that is not a plain
// file name (and which has "sub/escaped.xml"): `command` is refused in the
// status bar and writes nothing locally.
void expectRefused(const ReplyEdit& edit, const std::function<void(CalibrationBoard&)>& command)
{
    CalibrationBoard calibration(edit);
    // With sub/escaped.xml on the board, a name reaching into that folder would find a real file.
    calibration.board.boardWrite("sub/escaped.xml", Calibration);
    // localEntries is read before and after the command to show that nothing local changed.
    const QSet<QString> before = localEntries();
    command(calibration);
    EXPECT_TRUE(calibration.board.statusText().contains("is not a plain file name"))
        << qPrintable(calibration.board.statusText());
    EXPECT_EQ(localEntries(), before);
}

class HostileRemoteTest : public ::testing::TestWithParam<HostileName> {};

// A name that is not the plain name of a file of its own is never offered,
// so neither Activate, Download nor Remove can reach it; the status bar
// says that it was left out.
TEST_P(HostileRemoteTest, IsNeverOfferedAndNothingIsSentOrWritten)
{
    const std::string name = GetParam().boardName;
    // The listing reply is replaced with a.xml and the hostile name, so the name comes from the
    // board itself.
    CalibrationBoard calibration(onCommand(rest::FileSystem::List, [name](Json::Value& jReply) {
        jReply["file.list"] = Json::Value(Json::arrayValue);
        jReply["file.list"].append("a.xml");
        jReply["file.list"].append(name);
    }));
    calibration.board.boardWrite("a.xml", Calibration);
    calibration.board.boardWrite("sub/escaped.xml", Calibration);
    const QSet<QString> before = localEntries();

    EXPECT_EQ(calibration.remoteTitles(), QStringList{"a.xml"});
    // The status counts the names left out, which is one here.
    EXPECT_EQ(calibration.board.statusText(),
              "1 calibration file name(s) of the board are not plain file names and are not offered");
    // The only call made is the listing, so no activate, download or remove reaches the board.
    EXPECT_EQ(calibration.board.functions(), std::vector<std::string>{"rest::FileSystem::list(...)"});
    EXPECT_EQ(localEntries(), before);
}

INSTANTIATE_TEST_SUITE_P(CalibrationRemote, HostileRemoteTest, ::testing::ValuesIn(hostileNames()),
                         RowName());

// The answer to the remove warning, and whether the board's file must be gone afterwards.
struct RemoveCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool isRemoved;
};

void PrintTo(const RemoveCase& row, std::ostream* os)
{
    *os << row.name;
}

const RemoveCase RemoveCases[] = {
    {"YesRemoves", QMessageBox::Yes, true},
    {"NoSendsNothing", QMessageBox::No, false},
};

class RemoveTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveTest, AsksFirst)
{
    CalibrationBoard calibration;
    calibration.board.boardWrite("a.xml", Calibration);
    // A first listing is made and the log is then cleared, so only the listing and any remove that
    // remoteTrigger causes are counted.
    calibration.remote();
    calibration.board.requestsClear();
    ModalWatcher modals;
    modals.then(ModalWatcher::press(GetParam().answer));
    calibration.remoteTrigger("a.xml", "Remove");
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Warning: This action can't be undone");
    EXPECT_EQ(modals.seen()[0].text, "Are you sure to remove this file from remote?");
    EXPECT_EQ(QFileInfo::exists(calibration.board.boardPath("a.xml")), !GetParam().isRemoved);
    const auto requests = calibration.board.requests();
    // Opening the menu lists the files; only Yes removes.
    ASSERT_EQ(requests.size(), GetParam().isRemoved ? 2u : 1u);
    if (GetParam().isRemoved) {
        EXPECT_EQ(requests[1]["id"].asInt(), rest::FileSystem::Remove);
    }
}

INSTANTIATE_TEST_SUITE_P(CalibrationRemote, RemoveTest, ::testing::ValuesIn(RemoveCases),
                         RowName());

TEST(CalibrationExport, TheBoardsNewFileArrivesByteForByte)
{
    CalibrationBoard calibration;
    calibration.board.action("&Export All Settings")->trigger();
    // The file name comes from the board's reply, so the test checks whichever name the board
    // chose.
    const auto exchange = calibration.board.board().lastExchange();
    ASSERT_EQ(exchange.request["id"].asInt(), rest::Camera::CalibrationGet);
    const std::string name = exchange.reply["calib.file"].asString();
    ASSERT_FALSE(name.empty());
    const QString qName = QString::fromStdString(name);
    // Only that file arrives, and its bytes equal the board's copy.
    EXPECT_EQ(entriesOf(calibration.folder), QStringList{qName});
    EXPECT_EQ(bytesOf(calibration.folder + "/" + qName), bytesOf(calibration.board.boardPath(name)));
    EXPECT_EQ(calibration.board.statusText(), "Save " + qName + " to " + calibration.folder);
}

TEST(CalibrationExport, AnExistingFileOfTheNameStays)
{
    // The board answers with fixed.xml, which already exists locally with other bytes.
    CalibrationBoard calibration(
        onCommand(rest::Camera::CalibrationGet, [](Json::Value& jReply) { jReply["calib.file"] = "fixed.xml"; }));
    calibration.board.boardWrite("fixed.xml", Calibration);
    bytesWrite(calibration.folder + "/fixed.xml", "mine");
    calibration.board.action("&Export All Settings")->trigger();
    EXPECT_EQ(bytesOf(calibration.folder + "/fixed.xml"), QByteArray("mine"));
    // The export does not overwrite; it adds _1 before the extension.
    EXPECT_EQ(bytesOf(calibration.folder + "/fixed_1.xml"), Calibration);
    EXPECT_EQ(calibration.board.statusText(), "Save fixed_1.xml to " + calibration.folder);
}

class HostileExportTest : public ::testing::TestWithParam<HostileName> {};

// The board's reply names the hostile file; expectRefused checks the refusal in the status bar and
// that nothing local changes.
TEST_P(HostileExportTest, IsRefusedAndNothingIsWritten)
{
    const std::string name = GetParam().boardName;
    expectRefused(
        onCommand(rest::Camera::CalibrationGet, [name](Json::Value& jReply) { jReply["calib.file"] = name; }),
        [](CalibrationBoard& calibration) { calibration.board.action("&Export All Settings")->trigger(); });
}

INSTANTIATE_TEST_SUITE_P(CalibrationExport, HostileExportTest, ::testing::ValuesIn(hostileNames()),
                         RowName());

TEST(CalibrationExport, AFolderDeletedAfterStartShowsTheBoxAndSendsNothing)
{
    CalibrationBoard calibration;
    // The folder is removed after the preference points at it, so the check must happen at export
    // time.
    ASSERT_TRUE(QDir(calibration.folder).removeRecursively());
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    calibration.board.action("&Export All Settings")->trigger();
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Calibration Settings");
    EXPECT_EQ(modals.seen()[0].text, "The save directory does not exist.");
    // The box comes before any request, so nothing is sent to the board.
    EXPECT_TRUE(calibration.board.requests().empty());
}

TEST(CalibrationExport, AStoppedBoardIsReportedAndWritesNothing)
{
    CalibrationBoard calibration;
    // A stopped board cannot answer: the status bar must say something and the folder stays empty.
    calibration.board.board().stop();
    calibration.board.action("&Export All Settings")->trigger();
    EXPECT_FALSE(calibration.board.statusText().isEmpty());
    EXPECT_TRUE(entriesOf(calibration.folder).isEmpty());
}

}  // namespace
}  // namespace lumidesk::test
