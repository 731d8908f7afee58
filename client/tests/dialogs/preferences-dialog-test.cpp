// The preferences dialog as a user meets it: Edit > Preferences on a main
// window connected to the simulated tuning server, the three pages, the
// folders chosen in the directory chooser, and Apply on the server page
// building the transport that the next request uses.

#include "board-window.h"
#include "dialog-probe.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "pty-board.h"
#include "qt-print.h"

#include "config/config.h"
#include "main-window.h"
#include "preferences/preferences-dialog.h"
#include "rest/camera.h"
#include "transfer-client.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBox>

#include <gtest/gtest.h>

#include <ostream>

namespace lumidesk::test {
namespace {

// The preferences the dialog edits, as they were before the test; the
// window fixture puts back only the server it set up.
class PreferencesKept {
public:
    // Copies the edited parts of the global preferences at construction; the destructor writes
    // them back, so a test leaves the config as it found it.
    PreferencesKept()
        : calibration(config.preferences.calibration), capture(config.preferences.capture),
          http(config.preferences.server.http), uart(config.preferences.server.uart),
          type(config.preferences.server.type), window(config.preferences.window)
    {
    }
    ~PreferencesKept()
    {
        config.preferences.calibration = calibration;
        config.preferences.capture = capture;
        config.preferences.server.http = http;
        config.preferences.server.uart = uart;
        config.preferences.server.type = type;
        config.preferences.window = window;
    }

private:
    cfg::Calibration calibration;
    cfg::Capture capture;
    cfg::Server::Http http;
    cfg::Server::Uart uart;
    QString type;
    cfg::Window window;
};

// A main window on the simulated board, and the preferences dialog opened
// without blocking (as the dialog allows), so that the test can drive the
// modal windows it opens in turn.
class PreferencesTest : public ::testing::Test {
protected:
    // The dialog deletes itself on close, which nulls the QPointer, and deleting null does
    // nothing; a dialog still open at the end is deleted here.
    ~PreferencesTest() override { delete pDialog; }

    // Opens the dialog; the calibration page is shown.
    PreferencesDialog& open()
    {
        // Parentless; waiting for exposure makes the widgets really visible before tests read
        // isVisible() on them.
        pDialog = new PreferencesDialog(nullptr);
        pDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog));
        return *pDialog;
    }

    // Clicks the tool box's item of that text: the page is shown.
    QWidget& section(const QString& text) { return sectionShow(*pDialog, text); }

    // Declared before the board window, so it is built first and destroyed last: the preferences
    // are put back after the window is gone.
    PreferencesKept kept;
    BoardWindow board;
    QPointer<PreferencesDialog> pDialog;
};

// Item texts of the host list, top to bottom, in the "address:port" form the dialog shows.
std::vector<std::string> hostTexts(QListWidget* pList)
{
    std::vector<std::string> texts;
    for (int i = 0; i < pList->count(); ++i) {
        texts.push_back(pList->item(i)->text().toStdString());
    }
    return texts;
}

// The rows that carry the play mark.
std::vector<int> markedRows(QListWidget* pList)
{
    std::vector<int> rows;
    for (int i = 0; i < pList->count(); ++i) {
        // A row counts as marked when its item carries any icon, which is how the play mark is
        // shown.
        if (!pList->item(i)->icon().isNull()) {
            rows.push_back(i);
        }
    }
    return rows;
}

// The hosts stored in the global config as (address, port) pairs, so tests can compare what Apply
// wrote.
std::vector<std::pair<std::string, int>> storedHosts()
{
    std::vector<std::pair<std::string, int>> hosts;
    for (const auto& host : config.preferences.server.http.collection) {
        hosts.emplace_back(host.first.toStdString(), host.second);
    }
    return hosts;
}

// The controls of the server page.
struct ServerPage {
    // Each control is found by its text or by its input mask; the UART field is the line edit
    // without a mask, and a masked lookup throws when no field matches.
    explicit ServerPage(QWidget& page)
        : pRadioButtonHttp(controlOf<QRadioButton>(page, "HTTP")),
          pRadioButtonUart(controlOf<QRadioButton>(page, "UART")),
          pLineEditServer(lineEditMasked(page, "000.000.000.000;_")),
          pLineEditPort(lineEditMasked(page, "00000;_")),
          pLineEditUart(lineEditMasked(page, "")),
          pPushButtonAdd(controlOf<QPushButton>(page, "Add")),
          pPushButtonDelete(controlOf<QPushButton>(page, "Delete")),
          pPushButtonApply(controlOf<QPushButton>(page, "Apply")),
          pListWidget(page.findChild<QListWidget*>())
    {
    }

    // Types the host into the two fields and clicks Add.
    void add(const QString& server, const QString& port)
    {
        // Input goes through the user helpers, so the dialog's own slots handle the Add as they
        // would for a real user.
        userEdit(pLineEditServer, server);
        userEdit(pLineEditPort, port);
        userClick(pPushButtonAdd);
    }

    QRadioButton* pRadioButtonHttp;
    QRadioButton* pRadioButtonUart;
    QLineEdit* pLineEditServer;
    QLineEdit* pLineEditPort;
    QLineEdit* pLineEditUart;
    QPushButton* pPushButtonAdd;
    QPushButton* pPushButtonDelete;
    QPushButton* pPushButtonApply;
    QListWidget* pListWidget;
};

// The configuration of the window's current transport.
Json::Value transport(MainWindow& window)
{
    // Fills a JSON object from the window's current transport holder; tests read "ip" and "port"
    // from it.
    Json::Value jConfig;
    window.clientHolder().configGet(jConfig);
    return jConfig;
}

// --- The dialog -----------------------------------------------------------

TEST_F(PreferencesTest, EditPreferencesRunsTheDialogModallyWithItsThreePages)
{
    // The Edit action blocks in the dialog's own event loop, so every check runs inside the
    // handler the watcher calls for the next modal window, and reject() ends that loop so
    // trigger() returns.
    ModalWatcher modals;
    // A QPointer, so after trigger() returns the test can see whether the dialog was deleted.
    QPointer<QDialog> pSeen;
    QStringList items;
    bool hasIcons = true;
    QString status;
    QSize minimum, hint;
    modals.then([&](QWidget* pModal) {
        pSeen = qobject_cast<QDialog*>(pModal);
        EXPECT_NE(dynamic_cast<PreferencesDialog*>(pModal), nullptr);
        auto* pToolBox = pModal->findChild<QToolBox*>();
        ASSERT_NE(pToolBox, nullptr);
        for (int i = 0; i < pToolBox->count(); ++i) {
            items << pToolBox->itemText(i);
            hasIcons = hasIcons && !pToolBox->itemIcon(i).isNull();
        }
        EXPECT_EQ(pToolBox->currentIndex(), 0);
        // The dialog opened from the menu has no parent widget.
        EXPECT_EQ(pModal->parentWidget(), nullptr);
        status = board.statusText();
        minimum = pModal->minimumSize();
        hint = pModal->sizeHint();
        pSeen->reject();
    });
    board.action("&Preferences")->trigger();

    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Preferences");
    EXPECT_EQ(items, (QStringList{"Calibration Settings", "Capture Settings", "Server Settings"}));
    EXPECT_TRUE(hasIcons);
    EXPECT_EQ(status, "Request update...") << "the pages are pages";
    // The minimum size is at least the size hint, so the dialog cannot shrink below what its
    // content asks for.
    EXPECT_GE(minimum.width(), hint.width());
    EXPECT_GE(minimum.height(), hint.height());
    EXPECT_TRUE(pSeen.isNull()) << "the dialog deletes itself when it closes";
}

TEST_F(PreferencesTest, ApplyingAServerFromTheEditMenuMovesTheNextRequestToIt)
{
    // A second simulated board on a port the system picks (0), with its own root folder and a
    // silent log, to move the transport to.
    board_sim::Server::Options options;
    options.port = 0;
    options.root = (QDir::currentPath() + "/second").toStdString();
    options.log = [](const std::string&) {};
    board_sim::Server second(options);
    second.start();
    // The holder's address before Apply; a new transport shows up as a different address.
    t_transfer::ClientHolder* pBefore = &board.window().clientHolder();

    ModalWatcher modals;
    modals.then([&](QWidget* pModal) {
        auto& dialog = static_cast<PreferencesDialog&>(*pModal);
        ServerPage page(sectionShow(dialog, "Server Settings"));
        // The fixture stored one host, so the new one lands in row 1, which the next click
        // chooses.
        page.add("127.0.0.1", QString::number(second.port()));
        userClickItem(page.pListWidget, 1);
        userClick(page.pPushButtonApply);
        // Apply has taken effect before the dialog is rejected; rejecting does not undo it.
        dialog.reject();
    });
    board.action("&Preferences")->trigger();

    EXPECT_NE(&board.window().clientHolder(), pBefore) << "a new transport";
    const size_t onFirst = board.requests().size();
    const size_t onSecond = second.exchanges().size();
    // The next request must reach the second board alone: the first board's request count stays
    // and the second one records one more exchange.
    rest::Camera().preview(true);
    EXPECT_EQ(board.requests().size(), onFirst) << "the old board hears nothing";
    EXPECT_EQ(second.exchanges().size(), onSecond + 1);
    EXPECT_EQ(config.preferences.server.type, "http");
    // Apply stores the type, the chosen index and the whole host list, the new host behind the
    // fixture's.
    EXPECT_EQ(config.preferences.server.http.index, 1);
    EXPECT_EQ(storedHosts(), (std::vector<std::pair<std::string, int>>{{"127.0.0.1", board.board().port()},
                                                                         {"127.0.0.1", second.port()}}));
    second.stop();
}

TEST_F(PreferencesTest, RendersEverySection)
{
    open();
    // Each page is shown in turn and captured; the shot is named after the section's first word in
    // lower case, e.g. "preferences-calibration".
    for (const QString text : {"Calibration Settings", "Capture Settings", "Server Settings"}) {
        section(text);
        const QImage image = shoot(*pDialog, "preferences-" + text.section(' ', 0, 0).toLower());
        EXPECT_TRUE(showsContent(image)) << text.toStdString();
    }
}

// --- Folders --------------------------------------------------------------

// A folder choice in the directory chooser; `choice` relative to the
// test's working directory, empty for Cancel.
struct FolderRow {
    std::string name;
    QString section;
    QString choice;
    // The stored folder afterwards: the choice, or unchanged (empty).
    bool isStored;
    // The refusal shown, empty for none.
    QString message;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const FolderRow& row, std::ostream* pStream)
{
    *pStream << row.name;
}

class FolderChoice : public PreferencesTest, public ::testing::WithParamInterface<FolderRow> {
};

TEST_P(FolderChoice, StoresTheFolderOrKeepsThePreviousOne)
{
    const FolderRow& row = GetParam();
    // A nested folder to choose, and a link "here" to the working directory, so the refusal cases
    // can name the working folder through a link or a ".." path.
    QDir().mkpath("captures/deep");
    QFile::link(QDir::currentPath(), "here");
    // A reference to the path of the page under test: writing it sets the stored folder, and the
    // test reads the result back through it.
    QString& stored = row.section == "Capture Settings" ? config.preferences.capture.path
                                                          : config.preferences.calibration.path;
    // A folder different from every choice, so a stored choice shows up as a change.
    stored = QDir::currentPath() + "/before";
    const QString before = stored;

    open();
    QWidget& page = section(row.section);
    auto* pLineEdit = page.findChild<QLineEdit*>();
    ASSERT_NE(pLineEdit, nullptr);
    EXPECT_TRUE(pLineEdit->isReadOnly());
    EXPECT_EQ(pLineEdit->text(), before);

    // The choice is made absolute against the working directory; "." and "captures/.." both lead
    // to the working directory itself.
    const QString chosen = QDir::current().filePath(row.choice);
    ModalWatcher modals;
    QString title, start;
    modals.then([&](QWidget* pModal) {
        title = pModal->windowTitle();
        if (auto* pChooser = qobject_cast<QFileDialog*>(pModal)) {
            start = pChooser->directory().absolutePath();
            // The chooser keeps links unresolved, so "here" reaches the dialog as a link, which
            // must still be refused.
            EXPECT_TRUE(pChooser->testOption(QFileDialog::DontResolveSymlinks));
            EXPECT_FALSE(pChooser->testOption(QFileDialog::ShowDirsOnly));
        }
        // An empty choice cancels the chooser; any other chooses that folder.
        if (row.choice.isEmpty()) {
            ModalWatcher::reject()(pModal);
        } else {
            ModalWatcher::chooseFolder(chosen)(pModal);
        }
    });
    // A refused folder brings a message box after the chooser; a second handler presses Ok on it.
    if (!row.message.isEmpty()) {
        modals.then(ModalWatcher::press(QMessageBox::Ok));
    }
    userClick(controlOf<QPushButton>(page, "Browse..."));

    EXPECT_EQ(title, "Select Directory");
    EXPECT_EQ(start, QDir::currentPath());
    if (row.isStored) {
        // Compared as canonical paths because the stored text may differ in form from the chosen
        // one, for example "." against an absolute path.
        EXPECT_EQ(QDir(stored).canonicalPath(), QDir(chosen).canonicalPath());
        EXPECT_EQ(pLineEdit->text(), stored);
    } else {
        EXPECT_EQ(stored, before);
        EXPECT_EQ(pLineEdit->text(), before);
    }
    ASSERT_EQ(modals.seen().size(), row.message.isEmpty() ? 1 : 2);
    if (!row.message.isEmpty()) {
        EXPECT_EQ(modals.seen()[1].title, "Select Directory");
        // The refusal names the working directory, which fills the %1 of the expected text.
        EXPECT_EQ(modals.seen()[1].text, row.message.arg(QDir::currentPath()));
    }
}

const QString refusal = "Cannot save file to %1, change another directory";

// Calibration accepts any folder, the working one included; capture refuses the working directory
// however it is named, directly, by a link or through "..", and keeps the previous folder; Cancel
// changes nothing on either page.
INSTANTIATE_TEST_SUITE_P(
    Preferences, FolderChoice,
    ::testing::Values(
        FolderRow{"CalibrationFolder", "Calibration Settings", "captures/deep", true, {}},
        FolderRow{"CalibrationCancel", "Calibration Settings", "", false, {}},
        // Calibration results may go next to the program.
        FolderRow{"CalibrationWorkingFolder", "Calibration Settings", ".", true, {}},
        FolderRow{"CaptureFolder", "Capture Settings", "captures", true, {}},
        FolderRow{"CaptureCancel", "Capture Settings", "", false, {}},
        FolderRow{"CaptureWorkingFolder", "Capture Settings", ".", false, refusal},
        FolderRow{"CaptureWorkingFolderByALink", "Capture Settings", "here", false, refusal},
        FolderRow{"CaptureWorkingFolderByAnotherName", "Capture Settings", "captures/..", false, refusal}),
    RowName());

// --- Capture options ------------------------------------------------------

TEST_F(PreferencesTest, ImageTypesAreTheFiveOfferedOnes)
{
    open();
    auto* pBox = section("Capture Settings").findChild<QComboBox*>();
    ASSERT_NE(pBox, nullptr);
    QStringList texts;
    QList<int> types;
    // Reads each item's text and the integer held as its item data, the snapshot type a pick
    // stores.
    for (int i = 0; i < pBox->count(); ++i) {
        texts << pBox->itemText(i);
        types << pBox->itemData(i).toInt();
    }
    EXPECT_EQ(texts, (QStringList{"RAW08 (*.pgm)", "RAW10 (*.pgm)", "RAW12 (*.pgm)", "RAW16 (*.pgm)",
                                  "YUV/RGB (*.yuv/*.ppm)"}));
    EXPECT_EQ(types, (QList<int>{0, 1, 2, 3, 5})) << "RGB (4) is never offered";
}

struct ImageTypeRow {
    std::string name;
    int stored;
    QString shown;
    QString picked;
    // The stored type after the pick.
    int after;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const ImageTypeRow& row, std::ostream* pStream)
{
    *pStream << row.name;
}

class ImageType : public PreferencesTest, public ::testing::WithParamInterface<ImageTypeRow> {
};

TEST_P(ImageType, ShowsTheStoredTypeAndStoresThePickedOne)
{
    const ImageTypeRow& row = GetParam();
    // Set before opening so the page shows it; type 4 has no item, and the combo then shows its
    // first item.
    config.preferences.capture.snapshotType = static_cast<rest::Camera::SnapshotType>(row.stored);
    open();
    auto* pBox = section("Capture Settings").findChild<QComboBox*>();
    EXPECT_EQ(pBox->currentText(), row.shown);
    // Opening must not write the shown item back; for type 4 that would replace it with RAW08
    // without any pick.
    EXPECT_EQ(config.preferences.capture.snapshotType, row.stored) << "showing stores nothing";
    // A pick stores the item's type at once, without Apply.
    userChoose(pBox, row.picked);
    EXPECT_EQ(config.preferences.capture.snapshotType, row.after);
}

// In RgbKeptUntilAPick the pick is the item already shown, so nothing changes and type 4 stays
// stored.
INSTANTIATE_TEST_SUITE_P(
    Preferences, ImageType,
    ::testing::Values(ImageTypeRow{"Raw08", 0, "RAW08 (*.pgm)", "RAW12 (*.pgm)", 2},
                      ImageTypeRow{"Raw16", 3, "RAW16 (*.pgm)", "RAW10 (*.pgm)", 1},
                      ImageTypeRow{"Yuv", 5, "YUV/RGB (*.yuv/*.ppm)", "RAW16 (*.pgm)", 3},
                      ImageTypeRow{"YuvPicked", 0, "RAW08 (*.pgm)", "YUV/RGB (*.yuv/*.ppm)", 5},
                      // Shown as the first item, yet kept until the user picks another.
                      ImageTypeRow{"RgbKeptUntilAPick", 4, "RAW08 (*.pgm)", "RAW08 (*.pgm)", 4},
                      ImageTypeRow{"RgbReplacedByAPick", 4, "RAW08 (*.pgm)", "RAW10 (*.pgm)", 1}),
    RowName());

TEST_F(PreferencesTest, LockBoxesShowAndStoreTheirFlags)
{
    // Set before opening so the boxes show them; AF is checked while its box is disabled.
    config.preferences.capture.isAe = true;
    config.preferences.capture.isAf = true;
    config.preferences.capture.isAwb = false;
    open();
    QWidget& page = section("Capture Settings");
    auto* pAe = controlOf<QCheckBox>(page, "AE");
    auto* pAf = controlOf<QCheckBox>(page, "AF");
    auto* pAwb = controlOf<QCheckBox>(page, "AWB");
    EXPECT_TRUE(pAe->isChecked());
    EXPECT_TRUE(pAf->isChecked());
    EXPECT_FALSE(pAwb->isChecked());
    EXPECT_FALSE(pAf->isEnabled()) << "AF is shown, not offered";
    EXPECT_TRUE(pAe->isEnabled() && pAwb->isEnabled());

    // Each click toggles its flag in the config at once; the disabled AF box leaves its flag as it
    // was.
    userClick(pAe);
    userClick(pAwb);
    EXPECT_FALSE(config.preferences.capture.isAe);
    EXPECT_TRUE(config.preferences.capture.isAwb);
    EXPECT_TRUE(config.preferences.capture.isAf);
    userClick(pAwb);
    EXPECT_FALSE(config.preferences.capture.isAwb);
}

// --- Server page ----------------------------------------------------------

TEST_F(PreferencesTest, ServerPageShowsTheStoredHostsAndMarksTheCurrentOne)
{
    // Three hosts with index 1: the second row must be current and the only one marked.
    config.preferences.server.http.collection = {{"10.0.0.1", 80}, {"10.0.0.2", 8080}, {"10.0.0.3", 1}};
    config.preferences.server.http.index = 1;
    open();
    ServerPage page(section("Server Settings"));
    EXPECT_EQ(hostTexts(page.pListWidget), (std::vector<std::string>{"10.0.0.1:80", "10.0.0.2:8080", "10.0.0.3:1"}));
    EXPECT_EQ(page.pListWidget->currentRow(), 1);
    EXPECT_EQ(markedRows(page.pListWidget), std::vector<int>{1});
    EXPECT_EQ(page.pListWidget->iconSize(), QSize(16, 16));
    EXPECT_TRUE(page.pPushButtonDelete->isEnabled());
    EXPECT_TRUE(page.pRadioButtonHttp->isChecked());
    EXPECT_TRUE(page.pLineEditServer->isVisible());
    // The stored type is HTTP, so the HTTP fields are visible and the serial field is hidden.
    EXPECT_FALSE(page.pLineEditUart->isVisible());
    // What a new host starts from.
    EXPECT_EQ(page.pLineEditServer->text(), "127.0.0.1");
    EXPECT_EQ(page.pLineEditPort->text(), "8080");
    EXPECT_EQ(page.pLineEditUart->text(), "ttyUSB0") << "a Linux serial device name";

    // Choosing another host moves the mark; the radio buttons switch the groups.
    userClickItem(page.pListWidget, 2);
    // Clicking row 2 moves the mark there, yet the stored index stays 1 until Apply.
    EXPECT_EQ(markedRows(page.pListWidget), std::vector<int>{2});
    userClick(page.pRadioButtonUart);
    EXPECT_FALSE(page.pLineEditServer->isVisible());
    EXPECT_TRUE(page.pLineEditUart->isVisible());
    EXPECT_EQ(config.preferences.server.http.index, 1) << "nothing is stored before Apply";
}

TEST_F(PreferencesTest, ServerPageShowsAStoredSerialLine)
{
    // A stored "uart" type checks the UART button on opening and hides the HTTP group with its
    // host list.
    config.preferences.server.type = "uart";
    config.preferences.server.uart.port = "ttyS3";
    open();
    ServerPage page(section("Server Settings"));
    EXPECT_TRUE(page.pRadioButtonUart->isChecked());
    EXPECT_FALSE(page.pRadioButtonHttp->isChecked());
    EXPECT_EQ(page.pLineEditUart->text(), "ttyS3");
    EXPECT_TRUE(page.pLineEditUart->isVisible());
    EXPECT_FALSE(page.pListWidget->isVisible());
}

struct AddRow {
    std::string name;
    QString server;
    QString port;
    // The new item's text; empty: refused.
    QString item;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const AddRow& row, std::ostream* pStream)
{
    *pStream << row.name;
}

class HostAdd : public PreferencesTest, public ::testing::WithParamInterface<AddRow> {
};

TEST_P(HostAdd, AddsTheTypedHostOrRefusesAPortBeyondTheRange)
{
    const AddRow& row = GetParam();
    // An empty list, so the added host becomes row 0 and Delete starts disabled.
    config.preferences.server.http.collection.clear();
    open();
    ServerPage page(section("Server Settings"));
    ASSERT_EQ(page.pListWidget->count(), 0);
    // Delete is disabled while the list has no rows.
    EXPECT_FALSE(page.pPushButtonDelete->isEnabled());

    ModalWatcher modals;
    // A refused port brings a message box; the watcher presses Ok so the click returns.
    if (row.item.isEmpty()) {
        modals.then(ModalWatcher::press(QMessageBox::Ok));
    }
    page.add(row.server, row.port);

    if (row.item.isEmpty()) {
        EXPECT_EQ(page.pListWidget->count(), 0);
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Information Error");
        // The message quotes the refused port.
        EXPECT_TRUE(modals.seen()[0].text.contains(row.port)) << modals.seen()[0].text.toStdString();
        return;
    }
    EXPECT_EQ(hostTexts(page.pListWidget), std::vector<std::string>{row.item.toStdString()});
    EXPECT_EQ(page.pListWidget->currentRow(), 0) << "the first host becomes the chosen one";
    EXPECT_EQ(markedRows(page.pListWidget), std::vector<int>{0});
    EXPECT_TRUE(page.pPushButtonDelete->isEnabled());

    // A second host is added behind it and does not take the choice.
    page.add("10.1.2.3", "7");
    EXPECT_EQ(page.pListWidget->count(), 2);
    // The second host is appended in the same "address:port" form.
    EXPECT_EQ(page.pListWidget->item(1)->text(), "10.1.2.3:7");
    EXPECT_EQ(page.pListWidget->currentRow(), 0);
}

// The port field takes up to five digits, so 99999 is the largest typable port and is refused like
// 70000; 65535 is accepted, and an empty port gives an item ending in ":".
INSTANTIATE_TEST_SUITE_P(Preferences, HostAdd,
                         ::testing::Values(AddRow{"Typed", "192.168.1.20", "9000", "192.168.1.20:9000"},
                                           AddRow{"ShortGroups", "10.0.0.7", "80", "10.0.0.7:80"},
                                           AddRow{"HighestPort", "10.0.0.7", "65535", "10.0.0.7:65535"},
                                           AddRow{"EmptyPort", "10.0.0.7", "", "10.0.0.7:"},
                                           AddRow{"PortAboveTheRange", "10.0.0.7", "70000", ""},
                                           AddRow{"LargestTypablePort", "10.0.0.7", "99999", ""}),
                         RowName());

TEST_F(PreferencesTest, AHostWithoutPortIsAppliedWithAnEmptyPortAndStoredAsPortZero)
{
    config.preferences.server.http.collection.clear();
    open();
    ServerPage page(section("Server Settings"));
    // Add accepts an empty port; Apply passes it to the transport as an empty string while the
    // config stores port 0.
    page.add("10.0.0.7", "");
    userClick(page.pPushButtonApply);

    const Json::Value jConfig = transport(board.window());
    EXPECT_EQ(jConfig["ip"].asString(), "10.0.0.7");
    // The transport keeps the port as a string, here empty, not as a number.
    EXPECT_TRUE(jConfig["port"].isString());
    EXPECT_EQ(jConfig["port"].asString(), "");
    EXPECT_EQ(storedHosts(), (std::vector<std::pair<std::string, int>>{{"10.0.0.7", 0}}));
    EXPECT_EQ(config.preferences.server.http.index, 0);
    // The transport says what is wrong at the first request.
    try {
        // The request must throw; reaching the next line means it went through.
        rest::Camera().preview(true);
        ADD_FAILURE() << "a request without a port went through";
    } catch (const std::exception& e) {
        // The error text must mention the port.
        EXPECT_NE(std::string(e.what()).find("port"), std::string::npos) << e.what();
    }
}

struct DeleteRow {
    std::string name;
    int hosts;
    int current;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const DeleteRow& row, std::ostream* pStream)
{
    *pStream << row.name;
}

class HostDelete : public PreferencesTest, public ::testing::WithParamInterface<DeleteRow> {
};

TEST_P(HostDelete, DeletingTheChosenHostLeavesNoneAndApplySaysSo)
{
    const DeleteRow& row = GetParam();
    QVector<cfg::Server::Http::Host> hosts;
    for (int i = 0; i < row.hosts; ++i) {
        hosts.append({QString("10.0.0.%1").arg(i + 1), static_cast<unsigned short>(8000 + i)});
    }
    config.preferences.server.http.collection = hosts;
    config.preferences.server.http.index = row.current;
    const auto storedBefore = storedHosts();
    t_transfer::ClientHolder* pBefore = &board.window().clientHolder();

    open();
    ServerPage page(section("Server Settings"));
    // Delete removes the current row, which opening set from row.current; no other row becomes
    // current, and Delete is disabled with nothing chosen.
    userClick(page.pPushButtonDelete);
    EXPECT_EQ(page.pListWidget->count(), row.hosts - 1);
    EXPECT_EQ(page.pListWidget->currentItem(), nullptr) << "no neighbour becomes the chosen host unasked";
    EXPECT_TRUE(markedRows(page.pListWidget).empty());
    EXPECT_FALSE(page.pPushButtonDelete->isEnabled());

    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    // Apply with no chosen host is refused with a message box, and neither the config nor the
    // window's transport changes.
    userClick(page.pPushButtonApply);
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Information Error");
    EXPECT_EQ(modals.seen()[0].text, "Ip address cannot be empty, please add it firstly");
    EXPECT_EQ(storedHosts(), storedBefore) << "nothing is stored";
    EXPECT_EQ(config.preferences.server.http.index, row.current);
    EXPECT_EQ(&board.window().clientHolder(), pBefore) << "the transport stays";
}

// The chosen host is deleted as the only host and at the start, middle and end of three.
INSTANTIATE_TEST_SUITE_P(Preferences, HostDelete,
                         ::testing::Values(DeleteRow{"OnlyHost", 1, 0}, DeleteRow{"FirstOfThree", 3, 0},
                                           DeleteRow{"MiddleOfThree", 3, 1}, DeleteRow{"LastOfThree", 3, 2}),
                         RowName());

TEST_F(PreferencesTest, DeletingAnotherHostKeepsTheChoice)
{
    config.preferences.server.http.collection = {{"10.0.0.1", 1}, {"10.0.0.2", 2}, {"10.0.0.3", 3}};
    config.preferences.server.http.index = 2;
    open();
    ServerPage page(section("Server Settings"));
    // Clicking row 0 makes it current, so Delete removes it and not the stored choice in row 2.
    userClickItem(page.pListWidget, 0);
    userClick(page.pPushButtonDelete);
    EXPECT_EQ(hostTexts(page.pListWidget), (std::vector<std::string>{"10.0.0.2:2", "10.0.0.3:3"}));
    // The click chose the first host; after it went the choice is empty.
    EXPECT_EQ(page.pListWidget->currentItem(), nullptr);
    userClickItem(page.pListWidget, 1);
    EXPECT_EQ(markedRows(page.pListWidget), std::vector<int>{1});
}

TEST_F(PreferencesTest, ApplyWithUartConnectsTheSerialLineAndStillStoresTheHostList)
{
    // A serial-line board that answers its first request at once with a success reply; its path is
    // typed into the UART field.
    PtyBoard line;
    line.answerAdd(PtyAnswer::atOnce(R"({"error":0,"message":""})"));
    config.preferences.server.http.collection = {{"10.0.0.1", 80}, {"10.0.0.2", 81}};
    config.preferences.server.http.index = 0;

    open();
    ServerPage page(section("Server Settings"));
    page.add("10.0.0.3", "82");
    // The new third host is chosen before switching to UART, so Apply stores index 2 and the host
    // list even though the serial line is used.
    userClickItem(page.pListWidget, 2);
    userClick(page.pRadioButtonUart);
    userEdit(page.pLineEditUart, QString::fromStdString(line.path()));
    userClick(page.pPushButtonApply);

    EXPECT_EQ(config.preferences.server.type, "uart");
    EXPECT_EQ(config.preferences.server.uart.port.toStdString(), line.path());
    EXPECT_EQ(config.preferences.server.http.index, 2);
    EXPECT_EQ(storedHosts(),
              (std::vector<std::pair<std::string, int>>{{"10.0.0.1", 80}, {"10.0.0.2", 81}, {"10.0.0.3", 82}}));

    // The request must go out on the serial line, waited for up to 60 s, and not to the HTTP
    // board.
    const size_t onHttp = board.requests().size();
    rest::Camera().preview(true);
    ASSERT_TRUE(line.requestsWait(1, 60000));
    EXPECT_NE(line.requests()[0].find("rest::Camera::preview(...)"), std::string::npos);
    EXPECT_EQ(board.requests().size(), onHttp) << "the HTTP board hears nothing";
}

TEST_F(PreferencesTest, ApplyWithAFailingSerialLineKeepsTheTransportAndStoresAllTheSame)
{
    t_transfer::ClientHolder* pBefore = &board.window().clientHolder();
    open();
    ServerPage page(section("Server Settings"));
    userClick(page.pRadioButtonUart);
    // A device name that does not exist, so connecting fails; the main window reports it in a
    // message box that the watcher answers.
    userEdit(page.pLineEditUart, "ttyLUMIDESK_NONE");
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    userClick(page.pPushButtonApply);
    ASSERT_EQ(modals.seen().size(), 1) << "the main window reports the failure";
    // The failed connection keeps the old transport, while the type and port are stored
    // regardless.
    EXPECT_EQ(&board.window().clientHolder(), pBefore);
    EXPECT_EQ(config.preferences.server.type, "uart");
    EXPECT_EQ(config.preferences.server.uart.port, "ttyLUMIDESK_NONE");
}

TEST_F(PreferencesTest, ShowingTheServerPageAgainDropsUnappliedEdits)
{
    open();
    ServerPage page(section("Server Settings"));
    const auto stored = hostTexts(page.pListWidget);
    // Edits without Apply; showing another page and coming back reloads the server page from the
    // config.
    page.add("10.9.9.9", "99");
    userClick(page.pRadioButtonUart);
    ASSERT_EQ(page.pListWidget->count(), static_cast<int>(stored.size()) + 1);

    section("Capture Settings");
    section("Server Settings");
    EXPECT_EQ(hostTexts(page.pListWidget), stored);
    EXPECT_TRUE(page.pRadioButtonHttp->isChecked());
    // Back to the stored state: HTTP checked and the row of the stored index current.
    EXPECT_EQ(page.pListWidget->currentRow(), 0);
}

TEST_F(PreferencesTest, ShowingAPageSaysRequestUpdate)
{
    open();
    // Cleared first, so the message checked below comes from showing the page.
    board.window().statusBar()->clearMessage();
    section("Capture Settings");
    EXPECT_EQ(board.statusText(), "Request update...");
}

TEST(PreferencesSizeMemory, TheFirstPageFitsTheMainWindowOnceAndEachPageKeepsItsSizeUnderItsSection)
{
    PreferencesKept kept;
    const QJsonObject widgetBefore = config.widget.jRoot;
    // Auto resize is switched on before the window is built, so the window fits itself to its
    // pages.
    config.preferences.window.isAutoResize = true;
    {
        BoardWindow board;
        QTest::qWait(20);  // the window's own page has fitted it
        // Room to shrink above the window's minimum size.
        board.window().resize(1700, 1100);
        QTest::qWait(20);
        // Showing the calibration page resizes the main window by the page's size hint minus its
        // size: a 400x300 page with a 500x350 hint grows it by 100x50.
        const QSize before = board.window().size();

        QPointer<PreferencesDialog> pDialog = new PreferencesDialog(nullptr);
        pDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pDialog));
        QTest::qWait(20);
        QWidget& page = sectionShow(*pDialog, "Calibration Settings");
        EXPECT_EQ(board.window().size(), before + page.sizeHint() - page.size());
        const QSize fitted = board.window().size();
        EXPECT_NE(fitted, before);
        // A repaint and further events must not resize the window a second time.
        pDialog->update();
        QTest::qWait(20);
        EXPECT_EQ(board.window().size(), fitted) << "once";

        pDialog->close();
        // Runs the dialog's deferred deletion; afterwards the widget config holds the fitted
        // window size under the calibration entry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(pDialog.isNull());
        const QJsonObject size = config.widget.jRoot.value("calibration").toObject().value("size").toObject();
        EXPECT_EQ(QSize(size.value("width").toInt(), size.value("height").toInt()), fitted);
        // Restored from the unnamed entry, which nobody writes.
        EXPECT_TRUE(config.widget.jRoot.contains(""));
        EXPECT_TRUE(config.widget.jRoot.value("").isNull());
    }
    // Puts back the widget config, which PreferencesKept does not cover.
    config.widget.jRoot = widgetBefore;
}

}  // namespace
}  // namespace lumidesk::test
