/*
 * Tests ConsoleWidget as a read-only log pane. putData and operator<< append text, the document
 * keeps at most 100 lines, and each append scrolls to the end. Key presses are offered through the
 * getData signal and are only inserted when local echo is on. Clicks, double clicks, drags, drops
 * and right clicks must neither select nor move where appends land. The fixture shows the widget
 * in an active window and spies on getData before any event, so each test can count what was
 * offered.
 */
#include "control/console-widget.h"
#include "qt-print.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// A console shown in an active window of its own, small enough to scroll.
class ConsoleWidgetTest : public ::testing::Test {
protected:
    // The spy is set up in the initializer list, so it records every getData emission. The window
    // is small enough that a few dozen lines overflow it, and it must be active so focus and mouse
    // events reach it.
    ConsoleWidgetTest()
        : spy(&console, &ConsoleWidget::getData)
    {
        console.resize(300, 120);
        console.show();
        console.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&console));
    }

    QString text() const { return console.toPlainText(); }

    // The viewport position of the character at `position` of the text.
    QPoint pointAt(int position) const
    {
        // cursorRect gives viewport coordinates, and its centre falls on that character, so mouse
        // events built from it hit that character.
        QTextCursor cursor(console.document());
        cursor.setPosition(position);
        return console.cursorRect(cursor).center();
    }

    ConsoleWidget console;
    // Declared after console: members are built in declaration order, so the widget exists when
    // the spy connects to it.
    QSignalSpy spy;
};

TEST_F(ConsoleWidgetTest, GrayPaneWithBlueTextKeepingAHundredLines)
{
    EXPECT_EQ(console.document()->maximumBlockCount(), 100);
    EXPECT_EQ(console.palette().color(QPalette::Base), QColor(Qt::gray));
    EXPECT_EQ(console.palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_TRUE(text().isEmpty());
}

TEST_F(ConsoleWidgetTest, KeepsTheNewestLinesAndShowsThem)
{
    for (int line = 1; line <= 150; ++line) {
        console.putData(QByteArray("line ") + QByteArray::number(line) + "\n");
    }
    QTextDocument* pDocument = console.document();
    ASSERT_EQ(pDocument->blockCount(), 100);
    EXPECT_EQ(pDocument->firstBlock().text(), "line 52");
    EXPECT_EQ(pDocument->findBlockByNumber(98).text(), "line 150");
    EXPECT_EQ(pDocument->lastBlock().text(), "");
    EXPECT_FALSE(text().contains("line 51\n"));

    QScrollBar* pBar = console.verticalScrollBar();
    EXPECT_GT(pBar->maximum(), 0);
    EXPECT_EQ(pBar->value(), pBar->maximum());
}

// Each case builds on the text of the previous one. No line break is added. Bytes from the first
// zero byte onward are dropped. "\r\n" shows as a single break, UTF-8 is decoded, and an empty
// append changes nothing.
TEST_F(ConsoleWidgetTest, AppendsAsGiven)
{
    struct Case {
        QByteArray appended;
        QString shown;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"def", "abcdef"},                               // no line break of its own
        {QByteArray("gh\0ij", 5), "abcdefgh"},           // up to the first zero byte
        {QByteArray("\0kl", 3), "abcdefgh"},
        {"\r\nGET /camera", "abcdefgh\nGET /camera"},
        {"\n\xc3\xa4\xe2\x82\xac", "abcdefgh\nGET /camera\n\u00e4\u20ac"},  // UTF-8
        {"", "abcdefgh\nGET /camera\n\u00e4\u20ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appended.toStdString());
        console.putData(c.appended);
        EXPECT_EQ(text(), c.shown);
    }
}

TEST_F(ConsoleWidgetTest, AHugeExchangeIsCutAndItsBoardTextsWrittenOut)
{
    // A reply of megabytes shows as its first 16 KiB and the mark, on its
    // own line; the next exchange starts on the next.
    QByteArray reply = "[Client] <<< {\"file.name\":\"";
    // 8 << 20 is 8 MiB of 'x', far beyond the 16 KiB kept.
    reply += QByteArray(8 << 20, 'x') + "\"}\n";
    console.putData(reply);
    console.putData("[Client] >>> {\"message\":\"evil \xe2\x80\xae" "evil\"}\n");

    const QStringList lines = text().split('\n');
    // Three parts, because the final newline leaves an empty last line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("[Client] <<< {\"file.name\":\"xxx"));
    EXPECT_TRUE(lines[0].endsWith(QChar(0x2026)));
    EXPECT_LE(lines[0].toUtf8().size(), 16384);
    EXPECT_EQ(lines[1], "[Client] >>> {\"message\":\"evil \\u202eevil\"}");
    EXPECT_EQ(lines[2], "");
}

TEST_F(ConsoleWidgetTest, StreamsChain)
{
    // Each append stops at its own zero byte.
    console << std::string("a\0b", 3) << QString("\u00fc") << std::string("->") << QString("ok\n");
    EXPECT_EQ(text(), "a\u00fc->ok\n");

    // Empties the document, so the second chain is checked on its own.
    console.clear();
    console << std::string("GET ") << QString("/gr\u00f6\u00dfe") << std::string("\n");
    EXPECT_EQ(text(), "GET /gr\u00f6\u00dfe\n");
}

// keyText is the event's text, offered says whether getData must fire, and data is its expected
// payload.
struct KeyCase {
    Qt::Key key;
    QString keyText;
    bool offered;
    QByteArray data;
};

// Backspace and the four arrows emit nothing. Printable keys emit their text and Return emits
// "\r". F1 and Shift have no text but still emit once, with an empty payload.
const KeyCase keyCases[] = {
    {Qt::Key_Backspace, "\b", false, {}},
    {Qt::Key_Left, "", false, {}},
    {Qt::Key_Up, "", false, {}},
    {Qt::Key_Right, "", false, {}},
    {Qt::Key_Down, "", false, {}},
    {Qt::Key_A, "a", true, "a"},
    {Qt::Key_A, "A", true, "A"},
    {Qt::Key_Return, "\r", true, "\r"},
    {Qt::Key_F1, "", true, ""},
    {Qt::Key_Shift, "", true, ""},
};

TEST_F(ConsoleWidgetTest, KeysAreOfferedNotEchoed)
{
    console.putData("log\n");
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Cleared for each key, so the count belongs to that key alone.
        spy.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.keyText);
        QApplication::sendEvent(&console, &press);
        EXPECT_EQ(text(), "log\n");
        ASSERT_EQ(spy.count(), c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(spy.last().at(0).toByteArray(), c.data);
        }
    }
}

// With echo on, "ls" is both inserted and offered, which makes two emissions. Backspace, Left and
// Up neither delete, move nor emit, so "!" still lands at the end and the count reaches 3. With
// echo off, "x" is offered but not inserted.
TEST_F(ConsoleWidgetTest, WithEchoTypedTextIsAlsoInsertedButArrowsStillDoNothing)
{
    console.setLocalEchoEnabled(true);
    console.putData("log\n");
    QTest::keyClicks(&console, "ls");
    EXPECT_EQ(text(), "log\nls");
    EXPECT_EQ(spy.count(), 2);

    QTest::keyClick(&console, Qt::Key_Backspace);
    QTest::keyClick(&console, Qt::Key_Left);
    QTest::keyClick(&console, Qt::Key_Up);
    QTest::keyClicks(&console, "!");
    EXPECT_EQ(text(), "log\nls!");
    EXPECT_EQ(spy.count(), 3);

    console.setLocalEchoEnabled(false);
    QTest::keyClicks(&console, "x");
    EXPECT_EQ(text(), "log\nls!");
    EXPECT_EQ(spy.last().at(0).toByteArray(), "x");
}

TEST_F(ConsoleWidgetTest, ClickOnlyFocusesAndAppendsStayAtTheEnd)
{
    console.putData("first line\nsecond line\n");
    console.clearFocus();
    ASSERT_FALSE(console.hasFocus());

    // The click lands on the fourth character. Afterwards the cursor is expected at the end of the
    // text with no selection, so the next append continues the log.
    QTest::mouseClick(console.viewport(), Qt::LeftButton, Qt::NoModifier, pointAt(3));
    EXPECT_TRUE(console.hasFocus());
    EXPECT_FALSE(console.textCursor().hasSelection());
    EXPECT_EQ(console.textCursor().position(), text().size());

    console.putData("third");
    EXPECT_EQ(text(), "first line\nsecond line\nthird");
}

TEST_F(ConsoleWidgetTest, DoubleClickSelectsNoWord)
{
    console.putData("GET /camera/status\n");
    // The point lies inside "/camera", yet a double click selects no word.
    QTest::mouseDClick(console.viewport(), Qt::LeftButton, Qt::NoModifier, pointAt(6));
    EXPECT_FALSE(console.textCursor().hasSelection());
    EXPECT_TRUE(console.textCursor().selectedText().isEmpty());

    console.putData("200 OK");
    EXPECT_EQ(text(), "GET /camera/status\n200 OK");
}

TEST_F(ConsoleWidgetTest, DragSelectsNothing)
{
    console.putData("request\nreply\n");
    // Through the window, as the window system delivers a drag.
    QWindow* pWindow = console.windowHandle();
    // The viewport points are mapped into the console, which is the top-level widget, so they can
    // be used as window coordinates for the press, move and release.
    const QPoint from = console.viewport()->mapTo(&console, pointAt(text().size()));
    const QPoint to = console.viewport()->mapTo(&console, pointAt(2));
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(pWindow, to);
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(console.textCursor().hasSelection());

    console.putData("next\n");
    EXPECT_EQ(text(), "request\nreply\nnext\n");
}

// The drop lands inside "request". Afterwards the append must still follow "reply\n", so nothing
// splits the tail of the log.
TEST_F(ConsoleWidgetTest, TextDroppedIntoThePaneDoesNotSplitTheLog)
{
    console.putData("request\nreply\n");
    QMimeData mime;
    mime.setText("dropped");
    const QPoint point = pointAt(2);
    QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console.viewport(), &move);
    QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console.viewport(), &drop);

    console.putData("next\n");
    EXPECT_TRUE(text().endsWith("reply\nnext\n")) << text().toStdString();
}

TEST_F(ConsoleWidgetTest, AnAppendScrollsBackToTheNewestText)
{
    for (int line = 1; line <= 40; ++line) {
        console.putData("line\n");
    }
    QScrollBar* pBar = console.verticalScrollBar();
    ASSERT_GT(pBar->maximum(), 0);
    // Scrolls to the top, as if reading older lines.
    pBar->setValue(0);  // the user reads older lines

    console.putData("newest");
    EXPECT_EQ(pBar->value(), pBar->maximum());
}

TEST_F(ConsoleWidgetTest, RightClickOpensNoMenu)
{
    console.putData("log\n");
    // Should a menu open, close it and note it, so the test cannot hang.
    bool menuOpened = false;
    // Every 10 ms, closes any popup that has opened and records it, so the test cannot hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&menuOpened] {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            menuOpened = true;
            pPopup->close();
        }
    });
    closer.start(10);

    const QPoint point = pointAt(1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, console.viewport()->mapToGlobal(point));
    QApplication::sendEvent(console.viewport(), &event);
    // Gives the timer a few chances to fire before checking.
    QTest::qWait(30);
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
