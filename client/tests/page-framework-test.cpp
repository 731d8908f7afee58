// The page base as pages meet it inside the main window: what showing,
// "Refresh Status", writing and hiding run, what failures look like, and
// the size memory in "widget.json".

#include "board-window.h"
#include "fake-pages.h"
#include "message-capture.h"

#include "config/config.h"
#include "exception.h"
#include "main-window.h"
#include "module/central-widget.h"

#include <QJsonObject>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// Two probe pages, "First" and "Second"; the window shows the first.
class PageFrameworkTest : public ::testing::Test {
protected:
    // registered is declared before board, so it is built first whatever order the initializer
    // list gives; the window is built only once both page names are registered.
    PageFrameworkTest()
        : registered{"First", "Second"},
          board({{"First"}, {"Second"}})
    {
    }

    // A reference dynamic_cast throws std::bad_cast when the page at index is not a ProbePage, so
    // a wrong index fails loudly instead of returning null.
    ProbePage& probe(int index) { return dynamic_cast<ProbePage&>(*board.page(index)); }

    Registered registered;
    BoardWindow board;
};

// The window shows the first page while it is being built, so these counts come from that one
// showing: one configuration read (enableGet) and then two status reads, in that order.
TEST_F(PageFrameworkTest, ShowingAPageReadsTheConfigurationOnceAndTheStatusTwice)
{
    ProbePage& first = probe(0);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.configGets, 1);
    EXPECT_EQ(first.statusReads, 2);
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Ae::enableGet(...)", "rest::Ae::statusGet(...)", "rest::Ae::statusGet(...)"}));
    EXPECT_EQ(probe(1).configGets, 0) << "a hidden page reads nothing";
}

// After requestsClear, one refresh adds exactly one configuration read and one status read to the
// visible page: configGets goes from 1 to 2, statusReads from 2 to 3, and two requests are logged.
TEST_F(PageFrameworkTest, RefreshStatusRereadsOnlyTheVisiblePage)
{
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(probe(0).configGets, 2);
    EXPECT_EQ(probe(0).statusReads, 3);
    EXPECT_EQ(probe(1).configGets, 0);
    EXPECT_EQ(board.requests().size(), 2u);

    // Showing Second reads its configuration once (1), and the refresh adds a second read (2);
    // First, now hidden, stays at 2.
    board.showPage("Second");
    EXPECT_FALSE(probe(0).isVisible());
    board.refreshStatus();
    EXPECT_EQ(probe(0).configGets, 2);
    EXPECT_EQ(probe(1).configGets, 2);
}

// Each showing adds one configuration read and two status reads, so showing First a second time
// takes it from 1 and 2 to 2 and 4.
TEST_F(PageFrameworkTest, ShowingAgainReadsAgain)
{
    board.showPage("Second");
    board.showPage("First");
    EXPECT_EQ(probe(0).configGets, 2);
    EXPECT_EQ(probe(0).statusReads, 4);
}

// A configuration failure does not end the showing, but the first failing status read does, so its
// text is the last one left in the status bar.
TEST_F(PageFrameworkTest, FailuresEndWithTheStatusReadsTextAndNoSecondStatusRead)
{
    ProbePage& second = probe(1);
    second.configFailure = "configuration read failed";
    second.statusFailure = "status read failed";
    board.showPage("Second");
    EXPECT_EQ(second.configGets, 1);
    EXPECT_EQ(second.statusReads, 1) << "the failing read ends the showing";
    EXPECT_EQ(board.statusText(), "status read failed");
}

// Set against the previous test: with only the configuration read failing, both status reads still
// run.
TEST_F(PageFrameworkTest, AFailingConfigurationReadStillReadsTheStatus)
{
    ProbePage& second = probe(1);
    second.configFailure = "configuration read failed";
    board.showPage("Second");
    EXPECT_EQ(second.statusReads, 2);
    // The base status message replaced the failure, as each read starts with it.
    EXPECT_EQ(board.statusText(), "Request update...");
}

// configFailure also makes the write path fail, so the second write is both counted and reported
// in the status bar.
TEST_F(PageFrameworkTest, WriteRunsConfigSetAndShowsItsFailure)
{
    ProbePage& first = probe(0);
    emit first.write(true);
    EXPECT_EQ(first.writes, 1);
    EXPECT_TRUE(first.lastDefault);
    first.configFailure = "Set failed";
    emit first.write(false);
    EXPECT_EQ(first.writes, 2);
    EXPECT_FALSE(first.lastDefault);
    EXPECT_EQ(board.statusText(), "Set failed");
}

// The exact text of a stopped board is not pinned here, only that it replaces the base message.
TEST_F(PageFrameworkTest, TheBoardsFailureReachesTheStatusBar)
{
    board.board().stop();
    board.refreshStatus();
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
}

// The same number is passed to boardFails, boardReplies, boardSilent and boardRecovers to steer
// one kind of reply; the board's own text reaches the bar behind "Server: ".
TEST_F(PageFrameworkTest, WhatTheBoardSaysWhenItFailsReachesTheStatusBar)
{
    board.boardFails(4000106, "AE statistics unavailable");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: AE statistics unavailable");
    EXPECT_EQ(board.functions().back(), "rest::Ae::statusGet(...)") << "the request still reaches the board";

    // A status record of the wrong size is refused, not shown.
    Json::Value jShort;
    jShort["error"] = 0;
    jShort["status"] = "AAAA";
    board.boardReplies(4000106, jShort);
    board.refreshStatus();
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_FALSE(board.statusText().isEmpty());

    // No reply at all is a null reply, which the request layer accepts.
    board.boardSilent(4000103);
    board.boardRecovers(4000106);
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Request update...");
    // Each of the three refreshes reads the configuration once more after the first showing,
    // whether or not the status read failed: 1 + 3 = 4.
    EXPECT_EQ(probe(0).configGets, 4);
}

// The qualified call runs the base configGet rather than the probe's override, and that base read
// is what returns the LED to grey with no tooltip.
TEST_F(PageFrameworkTest, LedShowsTheStateTheBaseReadsResetItToGrey)
{
    ProbePage& first = probe(0);
    auto* pLed = board.led();
    ASSERT_NE(pLed, nullptr);
    first.statusBarLabelLed(true, "AE ON");
    EXPECT_EQ(pLed->toolTip(), "AE ON");
    EXPECT_EQ(pLed->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/green.png").toImage());
    first.statusBarLabelLed(false, "AE OFF");
    EXPECT_EQ(pLed->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/red.png").toImage());
    first.AbstractWidget::configGet();
    EXPECT_EQ(pLed->toolTip(), QString());
    EXPECT_EQ(pLed->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/gray.png").toImage());
}

TEST_F(PageFrameworkTest, PagesFindTheMainWindowAndItsTransport)
{
    ProbePage& first = probe(0);
    EXPECT_EQ(first.mainWindow(), &board.window());
    EXPECT_EQ(&first.clientHolder(), &board.window().clientHolder());
    EXPECT_EQ(first.statusBar(), board.window().statusBar());
    // "Sensor Index" must be an existing label of the main window's status bar, and an unknown
    // name gives null instead of throwing.
    EXPECT_NE(first.statusBarLabel("Sensor Index"), nullptr);
    EXPECT_EQ(first.statusBarLabel("nothing"), nullptr);
}

// config is process-wide state, so what the pages write here stays visible to later tests unless a
// fixture clears it, as SizeMemoryTest does.
TEST_F(PageFrameworkTest, EveryPageHasAnEntryInWidgetJson)
{
    EXPECT_TRUE(config.widget.jRoot.contains("First"));
    EXPECT_TRUE(config.widget.jRoot.contains("Second"));
    EXPECT_TRUE(config.widget.jRoot.value("First").isNull()) << "no size while auto.resize is off";
}

// The size memory, with "auto.resize" on.
class SizeMemoryTest : public ::testing::Test {
protected:
    // Size memory is only active with isAutoResize on; the destructor turns it off again and
    // empties the stored sizes so no size leaks into later tests.
    SizeMemoryTest() { config.preferences.window.isAutoResize = true; }
    ~SizeMemoryTest() override
    {
        config.preferences.window.isAutoResize = false;
        config.widget.jRoot = QJsonObject();
    }
};

// qWait lets the first paint run; the test then checks that the fitting happens once and does not
// undo a later user resize of 40 by 30.
TEST_F(SizeMemoryTest, TheFirstPaintFitsTheWindowToThePage)
{
    Registered registered{"Sized One"};
    BoardWindow board({{"Sized One"}});
    QTest::qWait(20);
    const QSize fitted = board.window().size();
    // Fitted once: a later resize by the user stays.
    board.window().resize(fitted + QSize(40, 30));
    QTest::qWait(20);
    EXPECT_EQ(board.window().size(), fitted + QSize(40, 30));
}

// The board lives in an inner scope, so the stored size is checked after the window is gone;
// processEvents lets the 1300 x 900 resize land before the page switch.
TEST_F(SizeMemoryTest, APageRemembersTheWindowSizeItWasLastShownAt)
{
    Registered registered{"Sized One", "Sized Two"};
    {
        BoardWindow board({{"Sized One"}, {"Sized Two"}});
        QTest::qWait(20);  // the first paint fits the window to the page
        board.window().resize(1300, 900);
        QCoreApplication::processEvents();
        board.showPage("Sized Two");
    }
    const QJsonObject size = config.widget.jRoot.value("Sized One").toObject().value("size").toObject();
    EXPECT_EQ(size.value("width").toInt(), 1300);
    EXPECT_EQ(size.value("height").toInt(), 900);
}

TEST_F(SizeMemoryTest, AStoredSizeIsRestoredWhenThePageIsShown)
{
    Registered registered{"Sized One", "Sized Two"};
    config.widget.jRoot.insert("Sized Two", QJsonObject{{"size", QJsonObject{{"width", 1400}, {"height", 950}}}});
    BoardWindow board({{"Sized One"}, {"Sized Two"}});
    board.showPage("Sized Two");
    EXPECT_EQ(board.window().size(), QSize(1400, 950));
}

// isShown is false so the window can be shown maximized first; after the switch it keeps its
// maximized size, Sized One gets no stored size, and the 1400 stored for Sized Two stays as it
// was.
TEST_F(SizeMemoryTest, AMaximizedWindowIsNeitherResizedNorRemembered)
{
    Registered registered{"Sized One", "Sized Two"};
    config.widget.jRoot.insert("Sized Two", QJsonObject{{"size", QJsonObject{{"width", 1400}, {"height", 950}}}});
    {
        BoardWindow::Options options;
        options.pages = {{"Sized One"}, {"Sized Two"}};
        options.isShown = false;
        BoardWindow board(options);
        board.window().showMaximized();
        QTest::qWait(20);
        const QSize maximized = board.window().size();
        board.showPage("Sized Two");
        QTest::qWait(20);
        EXPECT_EQ(board.window().size(), maximized);
    }
    EXPECT_FALSE(config.widget.jRoot.value("Sized One").toObject().contains("size"));
    EXPECT_EQ(config.widget.jRoot.value("Sized Two").toObject().value("size").toObject().value("width").toInt(), 1400);
}

TEST_F(SizeMemoryTest, AWidthWithoutHeightIsAValidSizeAndKeepsTheWindow)
{
    Registered registered{"Half"};
    config.widget.jRoot.insert("Half", QJsonObject{{"size", QJsonObject{{"width", 900}}}});
    BoardWindow board({{"Half"}});
    // 900 x 0 is valid, so the first paint does not fit the window to the page.
    QTest::qWait(20);
    // QSize(900, 0) is valid in Qt because neither side is negative; the minimum size then raises
    // the zero height, and the stored width is kept as written.
    EXPECT_EQ(board.window().size(), QSize(900, 0).expandedTo(board.window().minimumSize()));
    EXPECT_EQ(config.widget.jRoot.value("Half").toObject().value("size").toObject().value("width").toInt(), 900);
}

// Without a main window, each helper returns null or does nothing, and clientHolder raises
// LogicError with error 9 instead of handing back a reference.
TEST(PageWithoutMainWindow, HelpersWarnInsteadOfCrashing)
{
    ProbePage page(nullptr, "Alone");
    EXPECT_EQ(page.mainWindow(), nullptr);
    EXPECT_EQ(page.statusBar(), nullptr);
    EXPECT_EQ(page.statusBarLabel("LED"), nullptr);
    page.statusBarLabelLed(true, "AE ON");
    page.statusMessage("nobody reads this");
    try {
        page.clientHolder();
        FAIL() << "clientHolder() without a main window must raise";
    } catch (const t_common::LogicError& e) {
        EXPECT_EQ(e.error, 9);
        EXPECT_STREQ(e.what(), "pClientHolder is never initialized");
    }
    page.statusFailure = "status read failed";
    page.show();  // the failure goes to a warning, not to a crash
    EXPECT_EQ(page.statusReads, 1);
}

// The warning starts with the page name, writes the escape and the U+202E character out as text,
// and cuts the 100000 x's so the whole stays under 2000 characters.
TEST(PageWithoutMainWindow, WarnsWithTheBoardsTextWrittenOutAndCut)
{
    ProbePage page(nullptr, "Alone");
    MessageCapture messages;
    page.statusMessage(QString("Server: \x1b[2J") + QChar(0x202E) + "live" + QString(100000, 'x'));
    ASSERT_EQ(messages.warnings().size(), 1);
    const QString warning = messages.warnings()[0];
    EXPECT_TRUE(warning.startsWith("Alone: Server: \\x1b[2J\\u202elive")) << warning.left(80).toStdString();
    EXPECT_FALSE(warning.contains(QChar(0x1b)));
    EXPECT_LT(warning.size(), 2000);
}

// guarded wraps a handler so it can be called with the signal's arguments or with none; a bool
// true stored into the int gives 1, and an exception is reported instead of thrown.
TEST(PageWithoutMainWindow, GuardedHandlersTakeTheSignalsArgumentsOrNone)
{
    ProbePage page(nullptr, "Alone");
    int seen = -1;
    auto withArgument = page.guarded([&seen](bool on) { seen = on; });
    auto without = page.guarded([&seen] { seen = 7; });
    auto failing = page.guarded([] { throw std::runtime_error("boom"); });
    withArgument(true);
    EXPECT_EQ(seen, 1);
    without(false);
    EXPECT_EQ(seen, 7);
    failing();  // shown (here: warned), never thrown on
}

}  // namespace
}  // namespace lumidesk::test
