/*
 * Drives the table editor dialog as a user would and checks both what it shows and what it hands
 * back. Each test builds an Editor from JSON text. The Editor finds the dialog's grid and toolbar,
 * types into cells through the grid's own line editor, triggers toolbar actions by their text, and
 * reads the result through tableGet. ModalWatcher answers or records the message boxes the dialog
 * opens, and shoot grabs the dialog as an image. The tests pin down how numbers travel: untouched
 * cells go back exactly as the board sent them, edited cells go back as real numbers, and inserted
 * rows go back as integer zeros.
 */
#include "framework/table-editor-dialog.h"

#include "modal-watcher.h"
#include "page-controls.h"
#include "row-name.h"
#include "widget-shot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <json/reader.h>

#include <gtest/gtest.h>

namespace {

using lumidesk::test::actionOf;
using lumidesk::test::controlOf;
using lumidesk::test::ModalWatcher;
using lumidesk::test::RowName;
using lumidesk::test::shoot;
using lumidesk::test::showsContent;

// Parses JSON text into a value. A parse error fails the current test and prints the reader's
// messages, but the value is still returned, so the test goes on.
Json::Value parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    return value;
}

// A dialog on a table, with handles on its parts as a user sees them.
struct Editor {
    // Builds the dialog from the parsed table with no parent, then takes the first grid and the
    // first toolbar found among its children.
    explicit Editor(const std::string& table)
        : dialog(parse(table), nullptr),
          pTable(dialog.findChild<QTableWidget*>()),
          pToolBar(dialog.findChild<QToolBar*>())
    {
    }

    // Finds a toolbar action by its caption, the way a user picks it.
    QAction* action(const QString& text) const { return actionOf(pToolBar->actions(), text); }
    QPushButton* button(const QString& text) { return controlOf<QPushButton>(dialog, text); }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem* pItem = pTable->item(row, column);
        return pItem ? pItem->text() : QString("<none>");
    }

    // Asks the dialog, through tableGet, for the table it would apply, without closing it. Tests
    // read its "columns" and "rows" members.
    Json::Value applied()
    {
        Json::Value jNewTable;
        dialog.tableGet(jNewTable);
        return jNewTable;
    }

    // Types `text` into a cell through its editor, as a user would.
    void type(int row, int column, const QString& text)
    {
        dialog.show();
        // Making the cell current and then editing it opens the grid's line editor inside the
        // viewport, where the next line finds it.
        pTable->setCurrentCell(row, column);
        pTable->editItem(pTable->item(row, column));
        auto* pEditor = pTable->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(pEditor, nullptr);
        // Selecting all first makes the typed keys replace the old value instead of being added to
        // it.
        pEditor->selectAll();
        QTest::keyClicks(pEditor, text);
        QTest::keyClick(pEditor, Qt::Key_Return);
        // The view commits on its next turn of the event loop; an editor that
        // refused Return is committed (or not) when the user moves on.
        QCoreApplication::processEvents();
        // Moving to another row in the same column closes the editor. Row 0 moves to row 1 and any
        // other row moves to row 0, so the table needs at least two rows.
        pTable->setCurrentCell(row == 0 ? 1 : 0, column);
        QCoreApplication::processEvents();
        // Closed editors are deleted later, so flushing deferred deletes lets the count below see
        // only an editor that is really still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(pTable->viewport()->findChildren<QLineEdit*>().size(), 0) << "the editor stayed open";
    }

    // Declared before the two pointers so it is built first, because the initializers of pTable
    // and pToolBar search its children.
    TableEditorDialog dialog;
    QTableWidget* pTable;
    QToolBar* pToolBar;
};

// Two rows across three columns, holding a seven-digit fraction and plain integers, shared by
// several tests.
const char* threeColumns = R"({"columns": ["gain", "strength", "level"],
                               "rows": [[1, 0.1234567, 12], [2, 3.5, 4]]})";

TEST(TableEditorDialog, ShowsEveryDigitOfTheBoardsValues)
{
    Editor editor(threeColumns);
    EXPECT_EQ(editor.dialog.windowTitle(), "Auto Algorithm Table Editor");
    ASSERT_EQ(editor.pTable->columnCount(), 3);
    ASSERT_EQ(editor.pTable->rowCount(), 2);
    EXPECT_EQ(editor.pTable->horizontalHeaderItem(1)->text(), "strength");
    // The fraction is shown with all seven of its digits.
    EXPECT_EQ(editor.cell(0, 1), "0.1234567");
    // An integer is shown with no decimal point.
    EXPECT_EQ(editor.cell(0, 2), "12");
    EXPECT_GE(editor.dialog.minimumWidth(), 500);
}

TEST(TableEditorDialog, RendersLongNumbersWhole)
{
    Editor editor(R"({"columns": ["gain", "strength", "level"],
                      "rows": [[1234567, 0.10000000149011612, 12], [-98765.4321, 2.5e-300, 4]]})");
    const QImage image = shoot(editor.dialog, "table-editor-long-numbers");
    EXPECT_TRUE(showsContent(image));
    // Every column must be at least as wide as the text of each of its cells, measured in the
    // grid's font, so no number is cut off on screen.
    for (int column = 0; column < editor.pTable->columnCount(); ++column) {
        for (int row = 0; row < editor.pTable->rowCount(); ++row) {
            EXPECT_GE(editor.pTable->columnWidth(column),
                      editor.pTable->fontMetrics().horizontalAdvance(editor.cell(row, column)))
                << editor.cell(row, column).toStdString();
        }
    }
}

// A table of `columns` columns with long captions and `rows` rows.
std::string wideTable(int columns, int rows)
{
    // For wideTable(2, 2) the text is {"columns": ["Luma Pixel Slope 0", "Luma Pixel Slope 1"],
    // "rows": [[0, 1], [100, 101]]}, since each cell holds row * 100 + column.
    std::string table = R"({"columns": [)";
    for (int column = 0; column < columns; ++column) {
        // A comma goes before every caption but the first, and the row and cell loops below do the
        // same.
        table += (column ? ", \"" : "\"") + std::string("Luma Pixel Slope ") + std::to_string(column) + "\"";
    }
    table += R"(], "rows": [)";
    for (int row = 0; row < rows; ++row) {
        table += row ? ", [" : "[";
        for (int column = 0; column < columns; ++column) {
            table += (column ? ", " : "") + std::to_string(row * 100 + column);
        }
        table += "]";
    }
    return table + "]}";
}

// The grid's own size hint is a few narrow columns: the dialog opens as
// large as the table needs, within the screen.
TEST(TableEditorDialog, OpensShowingEveryColumnAndRowTheScreenHolds)
{
    Editor editor(wideTable(3, 8));
    shoot(editor.dialog, "table-editor-three-columns");
    // A scroll bar maximum of 0 means there is nothing left to scroll to, so all three columns and
    // eight rows fit.
    EXPECT_EQ(editor.pTable->horizontalScrollBar()->maximum(), 0) << "every column in view";
    EXPECT_EQ(editor.pTable->verticalScrollBar()->maximum(), 0) << "every row in view";

    // Forty by forty cannot fit, so the dialog is capped at the screen's available area and the
    // grid scrolls both ways.
    Editor wide(wideTable(40, 40));
    shoot(wide.dialog, "table-editor-forty-columns");
    const QRect screen = wide.dialog.screen()->availableGeometry();
    EXPECT_LE(wide.dialog.width(), screen.width());
    EXPECT_LE(wide.dialog.height(), screen.height());
    EXPECT_GT(wide.pTable->horizontalScrollBar()->maximum(), 0) << "the rest is scrolled to";
    EXPECT_GT(wide.pTable->verticalScrollBar()->maximum(), 0);
}

TEST(TableEditorDialog, ApplyWithoutEditsSendsTheBoardsValuesAsRealNumbers)
{
    Editor editor(threeColumns);
    const Json::Value jNew = editor.applied();
    EXPECT_EQ(jNew["columns"], parse(R"(["gain", "strength", "level"])"));
    ASSERT_EQ(jNew["rows"].size(), 2u);
    EXPECT_EQ(jNew["rows"][0][1].asDouble(), 0.1234567);
    // The board sent 12 as an integer, yet it comes back as a real number. Only integers a double
    // cannot hold exactly keep their integer type, as a later test checks.
    EXPECT_TRUE(jNew["rows"][0][2].isDouble());
    EXPECT_EQ(jNew["rows"][0][2].asDouble(), 12.0);
}

// A value a board's table may hold, what its cell shows, and that Apply
// sends it back unchanged when the user leaves it alone.
struct BoardValue {
    // Names the parameter in test output through PrintTo.
    const char* name;
    // Literal JSON text spliced into the row as its second cell.
    const char* json;
    // The double Apply must send back for that cell.
    double value;
    // The text the cell must show, which can differ from json: 1e21 is shown as 1e+21.
    const char* shown;
};

// Lets gtest print a parameter as its name instead of as raw bytes.
void PrintTo(const BoardValue& value, std::ostream* pOut)
{
    *pOut << value.name;
}

class TableEditorValues : public ::testing::TestWithParam<BoardValue> {};

TEST_P(TableEditorValues, AnUntouchedCellGoesBackExactlyAsTheBoardSentIt)
{
    const BoardValue& board = GetParam();
    // The first column is typed into so the row counts as edited, and the second checks that an
    // untouched neighbour in an edited row still goes back exactly. For SevenDigitInteger the text
    // is {"columns": ["edited", "untouched"], "rows": [[1, 1234567]]}.
    Editor editor(std::string(R"({"columns": ["edited", "untouched"], "rows": [[1, )") + board.json + "]]}");
    EXPECT_EQ(editor.cell(0, 1), board.shown);
    editor.dialog.show();
    EXPECT_GE(editor.pTable->columnWidth(1), editor.pTable->fontMetrics().horizontalAdvance(board.shown))
        << "the cell shows its whole number";
    editor.type(0, 0, "2");

    const Json::Value jRow = editor.applied()["rows"][0];
    ASSERT_EQ(jRow.size(), 2u);
    EXPECT_EQ(jRow[0].asDouble(), 2.0);
    EXPECT_TRUE(jRow[1].isDouble());
    EXPECT_EQ(jRow[1].asDouble(), board.value) << "sent " << jRow[1].asDouble() << " for " << board.json;
}

// Each value could be altered by a display with too few digits or by a trip through text: a float
// widened to double, 2^53, and very small and very large exponents.
INSTANTIATE_TEST_SUITE_P(
    Values, TableEditorValues,
    ::testing::Values(BoardValue{"SevenDigitInteger", "1234567", 1234567.0, "1234567"},
                      BoardValue{"SevenDigitFraction", "0.1234567", 0.1234567, "0.1234567"},
                      BoardValue{"NegativeWithManyDigits", "-98765.4321", -98765.4321, "-98765.4321"},
                      BoardValue{"FloatWidenedToDouble", "0.10000000149011612", double(0.1f), "0.10000000149011612"},
                      BoardValue{"LargestExactInteger", "9007199254740992", 9007199254740992.0, "9007199254740992"},
                      BoardValue{"Tiny", "2.5e-300", 2.5e-300, "2.5e-300"},
                      BoardValue{"Huge", "1e21", 1e21, "1e+21"}),
    RowName());

// Integers that a real number does not hold go back as the board sent them;
// jsoncpp keeps them exact, the editor must not round them through a double.
TEST(TableEditorDialog, AnUntouchedIntegerBeyondARealNumberGoesBackExactly)
{
    // Row 0 holds 2^53 + 1 and its negative, the largest unsigned 64-bit value and the largest
    // signed 64-bit value, none of which a double holds exactly. Row 1 gives a cell to edit.
    Editor editor(R"({"columns": ["a", "b", "c", "d"],
                      "rows": [[9007199254740993, -9007199254740993, 18446744073709551615, 9223372036854775807],
                               [9007199254740993, 1, 2, 3]]})");
    EXPECT_EQ(editor.cell(0, 0), "9007199254740993");
    EXPECT_EQ(editor.cell(0, 2), "18446744073709551615");
    // Only row 1 is edited. Its first cell holds the same integer as row 0's, and it is the one
    // that turns into a real number.
    editor.type(1, 0, "5");

    const Json::Value jRows = editor.applied()["rows"];
    ASSERT_EQ(jRows.size(), 2u);
    EXPECT_EQ(jRows[0][0], Json::Value(Json::Int64(9007199254740993)));
    EXPECT_EQ(jRows[0][1], Json::Value(Json::Int64(-9007199254740993)));
    EXPECT_EQ(jRows[0][2], Json::Value(Json::UInt64(18446744073709551615u)));
    EXPECT_EQ(jRows[0][3], Json::Value(Json::Int64(9223372036854775807)));
    // An edited cell goes back as typed, a real number.
    EXPECT_EQ(jRows[1][0].type(), Json::realValue);
    EXPECT_EQ(jRows[1][0].asDouble(), 5.0);
}

TEST(TableEditorDialog, ShortRowsAreFilledAndLongRowsCut)
{
    Editor editor(R"({"columns": ["a", "b", "c"], "rows": [[7], [1, 2, 3, 4, 5]]})");
    // The row [7] is padded with zeros out to the three columns.
    EXPECT_EQ(editor.cell(0, 1), "0");
    EXPECT_EQ(editor.cell(0, 2), "0");
    const Json::Value jRows = editor.applied()["rows"];
    EXPECT_EQ(jRows[0].size(), 3u);
    EXPECT_EQ(jRows[1].size(), 3u);
    // The row [1, 2, 3, 4, 5] keeps its first three values, so the last one kept is 3.
    EXPECT_EQ(jRows[1][2].asDouble(), 3.0);
}

TEST(TableEditorDialog, InsertWithoutCurrentRowAppendsARowSentAsIntegerZeros)
{
    Editor editor(threeColumns);
    // Reset is triggered first so that no row is current when Insert runs.
    editor.action("Reset")->trigger();
    editor.action("Insert")->trigger();
    ASSERT_EQ(editor.pTable->rowCount(), 3);
    // The new row, appended as row 2, has no cell items at all, yet Apply sends an integer 0 for
    // each column.
    EXPECT_EQ(editor.cell(2, 0), "<none>");
    const Json::Value jRow = editor.applied()["rows"][2];
    ASSERT_EQ(jRow.size(), 3u);
    for (const Json::Value& jCell : jRow) {
        EXPECT_TRUE(jCell.isInt());
        EXPECT_EQ(jCell.asInt(), 0);
    }
}

TEST(TableEditorDialog, InsertPutsTheRowBeforeTheCurrentOne)
{
    Editor editor(threeColumns);
    // With row 1 current, Insert puts an empty row at index 1, and the row holding 2 moves down to
    // index 2.
    editor.pTable->setCurrentCell(1, 0);
    editor.action("Insert")->trigger();
    EXPECT_EQ(editor.cell(1, 0), "<none>");
    EXPECT_EQ(editor.cell(2, 0), "2");
}

TEST(TableEditorDialog, DeleteAsksAboutTheLastRowWhenNoneIsCurrent)
{
    Editor editor(R"({"columns": ["a"], "rows": [[1], [2], [3], [4], [5]]})");
    editor.action("Reset")->trigger();
    {
        // This watcher lives only for the block, so it is gone before the second one below is set
        // up.
        ModalWatcher modals;
        modals.then(ModalWatcher::press(QMessageBox::No));
        editor.action("Delete")->trigger();
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Warning");
        // With no current row the last row is offered, counted from 1, so five rows give "row 5".
        // Answering No keeps all five.
        EXPECT_EQ(modals.seen()[0].text, "Are you sure to delete row 5?");
    }
    EXPECT_EQ(editor.pTable->rowCount(), 5);

    // Row index 1 is asked about as row 2. Yes removes it, and the row holding 3 moves up into its
    // place.
    editor.pTable->setCurrentCell(1, 0);
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Yes));
    editor.action("Delete")->trigger();
    EXPECT_EQ(modals.seen()[0].text, "Are you sure to delete row 2?");
    ASSERT_EQ(editor.pTable->rowCount(), 4);
    EXPECT_EQ(editor.cell(1, 0), "3");
}

TEST(TableEditorDialog, DeleteOnAnEmptyGridAsksNothing)
{
    Editor editor(R"({"columns": ["a"], "rows": []})");
    ModalWatcher modals;  // fails the test on any modal window
    editor.action("Delete")->trigger();
    EXPECT_TRUE(modals.seen().isEmpty());
}

TEST(TableEditorDialog, EmptyTablesOpenAnEmptyGrid)
{
    // "{}" has neither member, and reading "columns" from it gives a null value. The dialog must
    // then send null columns, yet still an empty rows array.
    for (const char* table : {R"({"columns": [], "rows": []})", "{}"}) {
        SCOPED_TRACE(table);
        Editor editor(table);
        EXPECT_EQ(editor.pTable->rowCount(), 0);
        EXPECT_EQ(editor.pTable->columnCount(), 0);
        const Json::Value jNew = editor.applied();
        EXPECT_EQ(jNew["columns"], parse(table)["columns"]);
        EXPECT_TRUE(jNew["rows"].isArray());
        EXPECT_EQ(jNew["rows"].size(), 0u);
    }
}

TEST(TableEditorDialog, TypedNumbersAreTakenAndTyposRefused)
{
    Editor editor(threeColumns);
    // The cell keeps the text as typed, "2.5e1", while Apply sends its value, 25.
    editor.type(0, 0, "2.5e1");
    EXPECT_EQ(editor.cell(0, 0), "2.5e1");
    // A number the validator lets through half-typed, then the user moves on.
    editor.type(1, 1, "1e");
    EXPECT_EQ(editor.cell(1, 1), "3.5");
    // Letters never get into the editor; the old text stays.
    editor.type(1, 2, "abc");
    EXPECT_EQ(editor.cell(1, 2), "4");
    // A comma is refused as a key, so "1,5" becomes 15, not 1.5 or 0.
    editor.type(0, 2, "1,5");
    EXPECT_EQ(editor.cell(0, 2), "15");
    const Json::Value jRows = editor.applied()["rows"];
    EXPECT_EQ(jRows[0][0].asDouble(), 25.0);
    EXPECT_EQ(jRows[1][1].asDouble(), 3.5);
    EXPECT_EQ(jRows[1][2].asDouble(), 4.0);
}

TEST(TableEditorDialog, ReloadDiscardsEdits)
{
    Editor editor(threeColumns);
    // Reload undoes both the typed value and the inserted row, bringing back the two rows the
    // dialog was built with.
    editor.type(0, 0, "99");
    editor.action("Insert")->trigger();
    editor.action("Reload")->trigger();
    EXPECT_EQ(editor.pTable->rowCount(), 2);
    EXPECT_EQ(editor.cell(0, 0), "1");
}

TEST(TableEditorDialog, AMalformedTableIsReportedAndTheDialogStaysUsable)
{
    // The watcher is set up before the Editor because the warning appears while the dialog is
    // being built. Ok dismisses it.
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    Editor editor(R"({"columns": ["a", "b"], "rows": [[1, 2], [3, "x"]]})");
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Warning");
    EXPECT_FALSE(modals.seen()[0].text.isEmpty());
    // The well-formed first row is still shown.
    EXPECT_EQ(editor.cell(0, 1), "2");
    // Insert still works after the warning, giving three rows.
    editor.action("Insert")->trigger();
    EXPECT_EQ(editor.pTable->rowCount(), 3);
}

TEST(TableEditorDialog, ApplyAcceptsCancelAndCloseReject)
{
    {
        Editor editor(threeColumns);
        // Apply on an untouched table must open no message box.
        ModalWatcher modals;
        // exec runs its own event loop and blocks, so the click is queued to fire once that loop
        // starts.
        QTimer::singleShot(0, editor.button("Apply"), &QPushButton::click);
        EXPECT_EQ(editor.dialog.exec(), QDialog::Accepted);
    }
    {
        Editor editor(threeColumns);
        QTimer::singleShot(0, editor.button("Cancel"), &QPushButton::click);
        EXPECT_EQ(editor.dialog.exec(), QDialog::Rejected);
    }
    {
        Editor editor(threeColumns);
        // Closing the window counts as a rejection, the same as Cancel.
        QTimer::singleShot(0, &editor.dialog, &QWidget::close);
        EXPECT_EQ(editor.dialog.exec(), QDialog::Rejected);
    }
}

}  // namespace
