// The main window as a user meets it: menus, docks, tool bar, chips,
// sensors and cores, the status bar, and the page container with its
// template tree.

#include "board-window.h"
#include "fake-pages.h"
#include "message-capture.h"
#include "modal-watcher.h"
#include "shipped-chip.h"
#include "widget-shot.h"

#include "board-limits.h"
#include "chip/chip.h"
#include "config/config.h"
#include "control/console-widget.h"
#include "control/message-status-bar.h"
#include "control/status-message.h"
#include "exception.h"
#include "main-window.h"
#include "module/central-widget.h"
#include "module/template-tree-model.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// Separators become "|", so an expected list shows where each separator stands; action texts keep
// their mnemonic ampersands.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList list;
    for (QAction* pAction : actions) {
        list << (pAction->isSeparator() ? QString("|") : pAction->text());
    }
    return list;
}

// A menu is found by its title in the menu bar, ampersands included; a title that is not there
// gives null.
QMenu* menu(MainWindow& window, const QString& title)
{
    for (QAction* pAction : window.menuBar()->actions()) {
        if (pAction->text() == title) {
            return pAction->menu();
        }
    }
    return nullptr;
}

TEST(MainWindow, HasItsTitleMenusToolBarAndStatusLabels)
{
    BoardWindow board;
    MainWindow& window = board.window();
    EXPECT_EQ(window.windowTitle(), "Korrel DAV Ozezuz Arure");
    EXPECT_FALSE(window.windowIcon().isNull());
    // The expected list follows the order of the menu bar, so moving a menu fails this check.
    EXPECT_EQ(texts(window.menuBar()->actions()),
              (QStringList{"&Chip", "&File", "&Edit", "&View", "&Sensor", "&ISP", "&Help"}));
    EXPECT_EQ(texts(menu(window, "&File")->actions()),
              (QStringList{"&Import All Settings", "&Export All Settings", "|", "E&xit"}));
    EXPECT_EQ(texts(menu(window, "&View")->actions()), (QStringList{"&Template", "T&ransfer"}));
    EXPECT_EQ(menu(window, "&Sensor")->objectName(), "Sensor Menu");
    EXPECT_EQ(menu(window, "&ISP")->objectName(), "ISP Menu");

    auto* pToolBar = window.findChild<QToolBar*>();
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_EQ(pToolBar->windowTitle(), "Command");
    EXPECT_EQ(texts(pToolBar->actions()),
              (QStringList{"Refresh Status", "|", "&Start", "&Stop", "|", "&Capture Image"}));

    QStringList labels;
    for (QLabel* pLabel : window.statusBar()->findChildren<QLabel*>()) {
        labels << pLabel->objectName();
    }
    // Only the presence of these three object names is checked; other labels in the status bar do
    // not matter.
    EXPECT_TRUE(labels.contains("Sensor") && labels.contains("Sensor Index") && labels.contains("LED"));
    // The minimum size is a floor: a larger minimum still passes.
    EXPECT_GE(window.minimumWidth(), 1150);
    EXPECT_GE(window.minimumHeight(), 740);
}

TEST(MainWindow, ExchangesWithTheBoardReachTheTransferDock)
{
    BoardWindow board;
    // One request is enough for both directions to be logged: an outgoing line and a reply line,
    // each tagged, together with the request's function name.
    rest::Camera().preview(true);
    const QString log = board.window().console().toPlainText();
    EXPECT_TRUE(log.contains("[Client] >>> ")) << log.toStdString();
    EXPECT_TRUE(log.contains("[Client] <<< "));
    EXPECT_TRUE(log.contains("rest::Camera::preview(...)"));
}

TEST(MainWindow, StartAndStopPreviewOnTheBoard)
{
    BoardWindow board;
    // Clearing the log first leaves only what the two actions send, and exactly two requests are
    // expected.
    board.requestsClear();
    board.action("&Start")->trigger();
    board.action("&Stop")->trigger();
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["function"].asString(), "rest::Camera::preview(...)");
    EXPECT_NE(requests[0], requests[1]);
    EXPECT_EQ(requests[0]["preview"], Json::Value(true)) << "Start";
    EXPECT_EQ(requests[1]["preview"], Json::Value(false)) << "Stop";
}

TEST(MainWindow, SensorEntriesSwitchTheInputOncePerNewChoice)
{
    // The menus checked below show what the options give: two sensor entries and three core
    // entries, with no pages.
    BoardWindow board(BoardWindow::Options{{}, "Simulated", 2, 3});
    QMenu* pSensors = menu(board.window(), "&Sensor");
    ASSERT_EQ(texts(pSensors->actions()), (QStringList{"Sensor &0", "Sensor &1"}));
    EXPECT_EQ(pSensors->actions()[1]->objectName(), "1");
    EXPECT_EQ(texts(menu(board.window(), "&ISP")->actions()), (QStringList{"Core &0", "Core &1", "Core &2"}));

    board.requestsClear();
    pSensors->actions()[1]->trigger();
    // The second trigger picks the sensor already chosen and must send nothing, hence one request
    // for two triggers.
    pSensors->actions()[1]->trigger();
    ASSERT_EQ(board.functions().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Camera::inputSwitch(...)");
    EXPECT_EQ(board.requests()[0]["index"].asInt(), 1);
    EXPECT_FALSE(pSensors->actions()[1]->icon().isNull());
    EXPECT_EQ(board.window().statusBar()->findChild<QLabel*>("Sensor Index")->text(), "1");

    // Going back to sensor 0 is a new choice: it sends a second switch with index 0, and the mark
    // icon moves with it.
    pSensors->actions()[0]->trigger();
    ASSERT_EQ(board.functions().size(), 2u);
    EXPECT_EQ(board.requests()[1]["index"].asInt(), 0);
    EXPECT_TRUE(pSensors->actions()[1]->icon().isNull());
    EXPECT_FALSE(pSensors->actions()[0]->icon().isNull());
}

TEST(MainWindow, CoreEntriesMoveTheirMarkAndSendNothing)
{
    BoardWindow board(BoardWindow::Options{{}, "Simulated", 1, 2});
    QMenu* pCores = menu(board.window(), "&ISP");
    board.requestsClear();
    pCores->actions()[1]->trigger();
    pCores->actions()[0]->trigger();
    EXPECT_TRUE(pCores->actions()[1]->icon().isNull());
    EXPECT_FALSE(pCores->actions()[0]->icon().isNull());
    // Picking cores only moves the mark; the request log stays empty after two picks.
    EXPECT_TRUE(board.requests().empty());
}

TEST(MainWindow, AChipWithoutInputsHasAnEmptySensorMenu)
{
    BoardWindow board(BoardWindow::Options{{}, "Simulated", 0, 0});
    // Zero inputs give a Sensor menu with no entries; the menu itself still exists.
    EXPECT_TRUE(menu(board.window(), "&Sensor")->actions().isEmpty());
}

TEST(MainWindow, AFailedInputSwitchIsShownInTheStatusBar)
{
    BoardWindow board;
    // With the board stopped, the switch fails; the status bar must show some text, whatever its
    // wording.
    board.board().stop();
    menu(board.window(), "&Sensor")->actions()[1]->trigger();
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_FALSE(menu(board.window(), "&Sensor")->actions()[1]->icon().isNull()) << "the mark moves all the same";
}

TEST(MainWindow, WhatTheBoardSaysWhenTheInputSwitchFailsIsShown)
{
    BoardWindow board;
    board.boardFails("rest::Camera::inputSwitch(...)", "no such sensor");
    menu(board.window(), "&Sensor")->actions()[1]->trigger();
    // The board answers this one function with the given text, and the status bar shows it behind
    // "Server: ".
    EXPECT_EQ(board.statusText(), "Server: no such sensor");
}

// The warning on the terminal shows the board's text as the status bar
// does: control and bidirectional characters written out, never megabytes.
TEST(MainWindow, TheBoardsFailureTextReachesTheTerminalWrittenOutAndCut)
{
    BoardWindow board;
    // The reply is followed by 1 << 20 = 1048576 letters 'x', far more than the console limit
    // allows.
    board.boardFails("rest::Camera::inputSwitch(...)",
                     "\x1b[2J\x1b]0;owned\x07 \xE2\x80\xAE" "evil " + std::string(1 << 20, 'x'));
    MessageCapture messages;
    menu(board.window(), "&Sensor")->actions()[1]->trigger();

    const QStringList warnings = messages.warnings();
    // The failed switch must print exactly one warning.
    ASSERT_EQ(warnings.size(), 1) << warnings.join("\n").left(300).toStdString();
    const QString text = warnings[0].trimmed();
    EXPECT_TRUE(text.startsWith("Server: \\x1b[2J\\x1b]0;owned\\x07 \\u202eevil xxx")) << text.left(60).toStdString();
    // The cut text ends in an ellipsis (U+2026) and, in UTF-8, stays within
    // BoardLimits::consoleTextBytes.
    EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.right(20).toStdString();
    EXPECT_LE(text.toUtf8().size(), qsizetype(t_common::BoardLimits::consoleTextBytes));
}

TEST(BoardWindowKit, NestedWindowsPutTheSettingsBackAsTheyWere)
{
    config.setting.chipName = "Before";
    const QString typeBefore = config.preferences.server.type;
    {
        BoardWindow outer;
        BoardWindow inner;
    }
    // Two windows built and destroyed in nesting order must leave the global settings as they were
    // before the outer one was built.
    EXPECT_EQ(config.setting.chipName, "Before");
    EXPECT_EQ(config.preferences.server.type, typeBefore);
    // The chip name is cleared, so later tests start without a remembered chip.
    config.setting.chipName.clear();
}

TEST(MainWindow, DocksFollowTheViewEntriesAndTheirStateIsKeptAtClose)
{
    BoardWindow board;
    MainWindow& window = board.window();
    QAction* pTransfer = board.action("T&ransfer");
    auto* pConsole = &window.console();
    EXPECT_TRUE(pTransfer->isChecked());
    EXPECT_TRUE(pConsole->isVisible());
    // Triggering the checked Transfer entry hides the console dock and unchecks the entry.
    pTransfer->trigger();
    EXPECT_FALSE(pConsole->isVisible());
    EXPECT_FALSE(pTransfer->isChecked());

    // The dock's own close button clears the check mark.
    QDockWidget* pTemplate = nullptr;
    for (QDockWidget* pDock : window.findChildren<QDockWidget*>()) {
        if (pDock->windowTitle() == "Template") {
            pTemplate = pDock;
        }
    }
    ASSERT_NE(pTemplate, nullptr);
    pTemplate->close();
    // The close is handled through events; processEvents lets the entry's check mark follow before
    // it is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(board.action("&Template")->isChecked());

    window.close();
    // Closing the window writes the docks' visibility into the settings; both docks were hidden
    // above, so both flags end false.
    EXPECT_FALSE(config.setting.isViewTemplate);
    EXPECT_FALSE(config.setting.isViewTransfer);
}

TEST(MainWindow, DocksStartAsTheSettingsSay)
{
    config.setting.isViewTemplate = false;
    config.setting.isViewTransfer = true;
    {
        MainWindow window;
        // show() is needed, because the docks of a window that is not shown are never visible.
        window.show();
        for (QDockWidget* pDock : window.findChildren<QDockWidget*>()) {
            EXPECT_EQ(pDock->isVisible(), pDock->windowTitle() == "Transfer") << pDock->windowTitle().toStdString();
        }
        for (QAction* pAction : menu(window, "&View")->actions()) {
            EXPECT_EQ(pAction->isChecked(), pAction->text() == "T&ransfer") << pAction->text().toStdString();
        }
    }
    config.setting.isViewTransfer = false;
}

struct ColourCase {
    // One expectation per status text: the message, and the text colour the status bar must take
    // for it.
    const char* text;
    QColor colour;  // invalid: the style's own text colour
};

TEST(MainWindow, StatusBarColoursFollowTheText)
{
    BoardWindow board;
    QStatusBar* pStatusBar = board.window().statusBar();
    // The neutral colour is read before any message is shown, as the bar's own window text colour.
    const QColor neutral = pStatusBar->palette().color(QPalette::WindowText);
    // The expectations: "Server list is empty" and "server request FAILED" go dark magenta, other
    // "FAILED" or "Error" texts dark red, and the rest, the empty text included, the neutral
    // colour.
    for (const ColourCase& each : {ColourCase{"Server list is empty", QColor("darkMagenta")},
                                   ColourCase{"server request FAILED", QColor("darkMagenta")},
                                   ColourCase{"Request FAILED", QColor("darkRed")},
                                   ColourCase{"json Error", QColor("darkRed")},
                                   ColourCase{"Request update...", QColor()},
                                   ColourCase{"", QColor()}}) {
        SCOPED_TRACE(each.text);
        // Because the bar first has another state, a case that expects the neutral colour proves
        // the colour goes back instead of staying as it was.
        pStatusBar->showMessage("server");  // a colour of its own before
        pStatusBar->showMessage(each.text);
        // ensurePolished applies a pending style change before the palette is read.
        pStatusBar->ensurePolished();
        const QColor shown = pStatusBar->palette().color(QPalette::WindowText);
        EXPECT_TRUE(shown.isValid());
        EXPECT_EQ(shown, each.colour.isValid() ? each.colour : neutral);
    }
}

// A message wider than the window at its smallest (a refusal names what
// was refused, the limit and what was kept) is shown whole: the status bar
// grows to the lines the message takes beside its labels, and takes its
// usual height again with a message that fits.
TEST(MainWindow, AMessageWiderThanTheWindowIsShownWhole)
{
    BoardWindow board;
    MainWindow& window = board.window();
    // At its smallest width the window cannot hold the refusal on one line.
    window.resize(window.minimumSize());
    auto* pStatusBar = dynamic_cast<MessageStatusBar*>(window.statusBar());
    ASSERT_NE(pStatusBar, nullptr);
    // Each message goes through StatusMessage::show and one event pass; then the bar's height is
    // measured.
    const auto shown = [pStatusBar](const QString& message) {
        StatusMessage::show(pStatusBar, message);
        QApplication::processEvents();
        return pStatusBar->height();
    };
    const int usual = shown("Request update...");

    const QString refusal = "Calibration Data: the download of the calibration file \"calibration_2026-12-15.xml\" "
                            "exceeds 10000 ms, the most that lumidesk accepts from a board; the page keeps what it "
                            "showed";
    const int height = shown(refusal);
    // The room left of the labels.
    int right = pStatusBar->width();
    // The message must end left of the leftmost visible label; with no label shown, the bar's full
    // width is the bound.
    for (QLabel* pLabel : pStatusBar->findChildren<QLabel*>()) {
        if (pLabel->isVisible()) {
            right = qMin(right, pLabel->x());
        }
    }
    const QRect room = pStatusBar->messageRect();
    EXPECT_LE(room.right(), right);
    // The needed height is measured with word wrap in the message's own width and an ample
    // 10000-pixel height; the next line makes sure this takes more than one line.
    const QRect needed =
        QFontMetrics(pStatusBar->font()).boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, refusal);
    ASSERT_GT(needed.height(), QFontMetrics(pStatusBar->font()).height()) << "one line does not hold it";
    EXPECT_GE(height, needed.height());
    EXPECT_GE(room.height(), needed.height());
    EXPECT_EQ(board.statusText(), refusal) << "the message itself is whole";

    // A word longer than the bar is wide is broken where it must be.
    const QString word(400, QChar('M'));
    // A 400-letter word has no break point, so the bar must break inside it; its height must cover
    // lineSpacing for each line it reports.
    const int wordHeight = shown(word);
    EXPECT_GE(pStatusBar->messageLineCount(), 2);
    EXPECT_GE(wordHeight, pStatusBar->messageLineCount() * QFontMetrics(pStatusBar->font()).lineSpacing());

    // A short message again brings back exactly the first height, and a single line.
    EXPECT_EQ(shown("Request update..."), usual);
    EXPECT_EQ(pStatusBar->messageLineCount(), 1);
    // Both shots are saved when LUMIDESK_SHOTS is set; each must show more than an empty frame.
    EXPECT_TRUE(showsContent(shoot(window, "status-bar-short")));
    shown(refusal);
    EXPECT_TRUE(showsContent(shoot(window, "status-bar-wrapped")));
}

TEST(MainWindow, RequestsAfterTheWindowIsGoneFailInsteadOfReachingItsDeletedTransport)
{
    {
        BoardWindow board;
        rest::Camera().preview(true);
    }
    // Once the window is gone, a request must throw a logic_error with this text instead of going
    // out; when nothing is thrown, the check records a failure.
    try {
        rest::Camera().preview(true);
        ADD_FAILURE() << "a request went out without a transport";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Transfer is never initialized");
    }
}

TEST(MainWindow, WithoutHostsItSaysServerListIsEmptyAndRequestsFail)
{
    // The host list is copied first, so it can be put back in the shared global config after the
    // window.
    const auto hosts = config.preferences.server.http.collection;
    config.preferences.server.type = "http";
    config.preferences.server.http.collection.clear();
    {
        MainWindow window;
        EXPECT_EQ(window.statusBar()->currentMessage(), "Server list is empty");
        // Without hosts a holder still exists; only the requests through it throw.
        EXPECT_NO_THROW(window.clientHolder());
        EXPECT_THROW(rest::Camera().preview(true), std::exception);
    }
    config.preferences.server.http.collection = hosts;
}

TEST(MainWindow, AnUnknownClientTypeIsRefusedAndChangesNothing)
{
    BoardWindow board;
    t_transfer::ClientHolder* pBefore = &board.window().clientHolder();
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    Json::Value jConfig;
    jConfig["type"] = "usb";
    board.window().clientHolderSet(jConfig);
    // One modal box must appear, with this text, and the holder must stay the same object.
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].text, "Unset client type");
    EXPECT_EQ(&board.window().clientHolder(), pBefore);
}

TEST(MainWindow, AFailedTransportChangeKeepsTheCurrentOne)
{
    BoardWindow board;
    t_transfer::ClientHolder* pBefore = &board.window().clientHolder();
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    Json::Value jConfig;
    jConfig["type"] = "uart";
    // A port that does not exist makes the new transport fail; the old holder stays and still
    // carries requests, as the single logged request at the end shows.
    jConfig["port"] = "no-such-port-here";
    board.window().clientHolderSet(jConfig);
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_FALSE(modals.seen()[0].text.isEmpty());
    // The message's closing line break is not shown in the status bar.
    EXPECT_EQ(board.statusText(), modals.seen()[0].text.trimmed());
    EXPECT_EQ(&board.window().clientHolder(), pBefore);
    board.requestsClear();
    rest::Camera().preview(true);
    EXPECT_EQ(board.requests().size(), 1u) << "requests still reach the board";
}

TEST(MainWindow, WithoutATransportTheHolderIsNeverInitialized)
{
    const QString type = config.preferences.server.type;
    config.preferences.server.type = "carrier pigeon";
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    {
        MainWindow window;
        // With an unknown type, asking for the holder must throw LogicError; when nothing is
        // thrown, the check records a failure.
        try {
            window.clientHolder();
            ADD_FAILURE() << "no transport, yet a holder";
        } catch (const t_common::LogicError& e) {
            EXPECT_EQ(e.error, 9);
            EXPECT_STREQ(e.what(), "pClientHolder is never initialized");
        }
    }
    config.preferences.server.type = type;
}

// Chips: the one of the last run, the first, or none.
class ChipSelectionTest : public ::testing::Test {
protected:
    // Two chip files, Alpha with page First and Beta with pages First and Second, are written
    // before the search; both names are registered, so every page is a real one. The destructor
    // clears the remembered chip from the global settings.
    ChipSelectionTest()
    {
        ChipFolder folder;
        folder.write("a.xml", "Alpha", 1, 1, {{"First"}});
        folder.write("b.xml", "Beta", 2, 1, {{"First"}, {"Second"}});
        chips.searchChips();
        registered.named<ProbePage>("First").named<ProbePage>("Second");
    }
    ~ChipSelectionTest() override { config.setting.chipName.clear(); }

    Registered registered;
};

TEST_F(ChipSelectionTest, TheFirstChipIsSelectedWhenNoneIsRemembered)
{
    config.setting.chipName.clear();
    MainWindow window;
    // With no remembered chip, the first one found, Alpha, is chosen and then remembered.
    EXPECT_EQ(chips.chip.chipName, "Alpha");
    EXPECT_EQ(config.setting.chipName, "Alpha");
    ASSERT_NE(window.centralWidget(), nullptr);
}

TEST_F(ChipSelectionTest, TheRememberedChipIsSelected)
{
    config.setting.chipName = "Beta";
    MainWindow window;
    EXPECT_EQ(chips.chip.chipName, "Beta");
    // Beta lists two pages, so the stack holds two.
    EXPECT_EQ(dynamic_cast<CentralWidget*>(window.centralWidget())->stack()->count(), 2);
}

TEST_F(ChipSelectionTest, AChipNoLongerThereSelectsNone)
{
    config.setting.chipName = "Gamma";
    MainWindow window;
    // A remembered chip that is not found gives no central widget, yet its name is kept.
    EXPECT_EQ(window.centralWidget(), nullptr);
    EXPECT_EQ(config.setting.chipName, "Gamma") << "remembered for the next start";
}

TEST_F(ChipSelectionTest, ChoosingAnotherChipReplacesThePagesAndMenus)
{
    config.setting.chipName = "Alpha";
    MainWindow window;
    // The QPointer turns null when the old page is deleted, which is how the test sees the page
    // go.
    QPointer<QWidget> pOldPage = dynamic_cast<CentralWidget*>(window.centralWidget())->stack()->widget(0);
    QMenu* pChips = menu(window, "&Chip");
    ASSERT_EQ(texts(pChips->actions()), (QStringList{"Alpha", "Beta"}));
    EXPECT_FALSE(pChips->actions()[0]->icon().isNull());

    pChips->actions()[1]->trigger();
    // The old pages go by deferred deletion; delivering the DeferredDelete events now lets the
    // QPointer see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pOldPage.isNull()) << "the old chip's pages are gone";
    EXPECT_EQ(dynamic_cast<CentralWidget*>(window.centralWidget())->stack()->count(), 2);
    // The Sensor menu is rebuilt for Beta, with two entries.
    EXPECT_EQ(menu(window, "&Sensor")->actions().size(), 2);
    EXPECT_TRUE(pChips->actions()[0]->icon().isNull());
    EXPECT_FALSE(pChips->actions()[1]->icon().isNull());
    // The template tree's header names the chip now chosen.
    EXPECT_EQ(window.findChild<QTreeView*>()->model()->headerData(0, Qt::Horizontal).toString(), "Beta");
}

// The container and the tree: rows and pages stay aligned.
TEST(PageContainer, UnknownNamesGetAPageSayingSoAndKeepRowsAligned)
{
    Registered registered;
    registered.named<ProbePage>("Known");
    // "Unknown" and "known" match no registered name, "Known" does; every row still gets a page,
    // so row i shows page i.
    BoardWindow board({{"Unknown"}, {"known"}, {"Known"}});
    ASSERT_EQ(board.container().stack()->count(), 3);
    EXPECT_EQ(dynamic_cast<ProbePage*>(board.page(0)), nullptr);
    EXPECT_EQ(dynamic_cast<ProbePage*>(board.page(1)), nullptr) << "names are compared with their letter case";
    auto* pLabel = board.page(1)->findChild<QLabel*>();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "Page 'known' is not available");
    // showPage by name makes the third page, index 2, the current one.
    EXPECT_NE(&board.showPage("Known"), nullptr);
    EXPECT_EQ(board.container().stack()->currentIndex(), 2);
}

TEST(PageContainer, TwoPagesOfOneNameAreTwoPages)
{
    Registered registered;
    registered.named<ProbePage>("Twice");
    BoardWindow board({{"Twice"}, {"Twice"}});
    ASSERT_EQ(board.container().stack()->count(), 2);
    // The same name gives a separate page object for each row.
    EXPECT_NE(board.page(0), board.page(1));
    EXPECT_NE(dynamic_cast<ProbePage*>(board.page(1)), nullptr);
}

TEST(PageContainer, RowsThatAreNoPagesShowNothingNewAndNestedPagesShiftNothing)
{
    Registered registered;
    registered.named<ProbePage>("One").named<ProbePage>("Two").named<ProbePage>("Three");
    // The group row is a direct child but no page, while its nested page is in the stack; so stack
    // index 2 is "Three" and tree row 1 is the group.
    ChipFolder().writeText("odd.xml", R"(<Table ChipName="Odd" InputMax="1" IspMax="1">
  <Page Name="One"/>
  <Group Name="Not a page"><Page Name="Two"/></Group>
  <Page Name="Three"/>
</Table>)");
    chips.searchChips();
    config.setting.chipName = "Odd";
    MainWindow window;
    window.show();
    auto* pContainer = dynamic_cast<CentralWidget*>(window.centralWidget());
    ASSERT_EQ(pContainer->stack()->count(), 3) << "the nested page is a page";
    auto* pTree = window.findChild<QTreeView*>();
    ASSERT_EQ(pTree->model()->rowCount(), 3) << "only direct children are rows";

    // "Three" is shown first, so that picking the group row next can be seen to change nothing.
    pTree->setCurrentIndex(pTree->model()->index(2, 0));
    EXPECT_EQ(pContainer->stack()->currentWidget()->objectName(), "Three");
    pTree->setCurrentIndex(pTree->model()->index(1, 0));
    EXPECT_EQ(pContainer->stack()->currentWidget()->objectName(), "Three") << "the group row shows nothing new";
    pTree->setCurrentIndex(pTree->model()->index(0, 0));
    EXPECT_EQ(pContainer->stack()->currentWidget()->objectName(), "One");
    config.setting.chipName.clear();
}

TEST(TemplateTreeModel, ListsTheDirectChildrenUnderTheChipName)
{
    const QString path = ChipFolder().writeText("tree.xml", R"(<Table ChipName="Tree">
  <Page Name="A" Type="auto" Level="1"/>
  <Other Name="B"/>
</Table>)");
    TemplateTreeModel model(path, nullptr);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Tree");
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "B");
    // pageIndex maps a row to its page: row 0, a Page, to 0; row 1, not a Page, and row 7, past
    // the end, to -1.
    EXPECT_EQ(model.pageIndex(0), 0);
    EXPECT_EQ(model.pageIndex(1), -1);
    EXPECT_EQ(model.pageIndex(7), -1);
}

TEST(TemplateTreeModel, AFileThatDoesNotParseGivesAnEmptyModel)
{
    // Three inputs that give no model: a cut-off element, an empty file, and a root other than
    // Table; each gives no rows, no columns and no header.
    for (const char* text : {"<Table ChipName=\"Broken\"><Page", "", "<Other/>"}) {
        SCOPED_TRACE(text);
        TemplateTreeModel model(ChipFolder().writeText("broken.xml", text), nullptr);
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.columnCount(), 0);
        EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
    }
    // A path to no file gives an empty model too.
    TemplateTreeModel missing("chip/none.xml", nullptr);
    EXPECT_EQ(missing.rowCount(), 0);
}

}  // namespace
}  // namespace lumidesk::test

namespace lumidesk::test {
namespace {

// The shipped chip of the simulated board lists every page name the
// program knows, so each page shows up as soon as its class is registered.
TEST(ShippedChip, ListsEveryPageNameOnce)
{
    const QStringList known = {
        "3A Config", "Input Control", "2D Noise Reduction", "2D Noise Reduction 5", "3D Noise Reduction",
        "3D Noise Reduction 3", "3D Noise Reduction 3.2", "Auto Exposure", "Auto Exposure 2", "Auto Focus",
        "Auto High Dynamic Range", "Auto Video Stabilization", "Auto White Balance", "Black Level Subtraction",
        "Color Adjustment", "Chromatic Aberration Correction", "Calibration Data", "Color Noise Reduction",
        "Color Noise Reduction 2", "Color Processing", "Dynamic Contrast Improvement", "Demosaicing",
        "Demosaicing 2", "Dehaze", "Dewarp", "Digital Gain", "Defect Pixel Cluster Correction",
        "Denoising Prefilter", "Exposure Control", "Edge Enhance", "Filter", "Gamma Correction",
        "Gamma Correction 2", "Green Equilibrate", "High Dynamic Range", "High Dynamic Range 1.2",
        "High Dynamic Range 2", "High Dynamic Range 2 Lite", "Image Effects", "ISP Register", "LUT 3D",
        "Lens Shading Correction", "Register", "Super Impose", "White Balance", "Global Wide Dynamic Range",
        "Wide Dynamic Range 2", "Wide Dynamic Range 3", "Wide Dynamic Range 4", "Wide Dynamic Range 5", "Rgbir",
        "Region Of Interested"};
    QStringList names;
    for (const ChipPage& page : shippedPages()) {
        names << page.name;
    }
    // Both the count and the set are compared, so a name listed twice shows as a size mismatch
    // even when the sets agree.
    EXPECT_EQ(names.size(), known.size());
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>(known.begin(), known.end()));
}

TEST(MainWindow, RendersWithTheShippedChip)
{
    BoardWindow::Options options;
    options.pages = shippedPages();
    options.chipName = "Simulated Board";
    BoardWindow board(options);
    // One request fills the Transfer dock, so the shot has text there as well.
    rest::Camera().preview(true);  // something in the Transfer dock
    board.window().resize(1280, 800);
    const QImage image = shoot(board.window(), "main-window");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 20);
    // 52 rows: one for each name in the list of the test above.
    EXPECT_EQ(board.window().findChild<QTreeView*>()->model()->rowCount(), 52);
}

}  // namespace
}  // namespace lumidesk::test
