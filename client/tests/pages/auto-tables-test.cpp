// Every page that edits an auto-algorithm table, on the simulated board: the
// editor opens on the board's own table (its columns and rows), and an edit
// applied there is kept by the board and shown by the editor's next opening.

#include "auto-table-test-support.h"
#include "board-window.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "framework/abstract-widget.h"
#include "module/ca-channel-widegt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <json/value.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lumidesk::test {
namespace {

struct TablePage {
    std::string name;
    QString page;
    // The panel holding the page's table button (the page itself, or one of
    // its panels), in view.
    std::function<QWidget*(BoardWindow& board, QWidget& page)> panel;
    // "rest::Wdr"
    std::string module;
    int generation;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const TablePage& row, std::ostream* out)
{
    *out << row.name;
}

QWidget* wholePage(BoardWindow&, QWidget& page)
{
    return &page;
}

std::function<QWidget*(BoardWindow&, QWidget&)> panelNamed(const QString& name)
{
    return [name](BoardWindow&, QWidget& page) -> QWidget* { return page.findChild<AbstractWidget*>(name); };
}

// The colour adjustment page shows one of its two panels, by its radio
// button.
std::function<QWidget*(BoardWindow&, QWidget&)> colourPanel(const QString& radio)
{
    return [radio](BoardWindow&, QWidget& page) -> QWidget* {
        userClick(buttonOf(page, radio));
        if (radio == "Color Adjustment") {
            return page.findChild<CaChannelWidegt*>();
        }
        return page.findChild<AbstractWidget*>(radio);
    };
}

// The panel's table button, in Auto mode (where it shows). A panel whose
// module runs keeps its working mode locked: it is switched off first, as a
// user would.
QAbstractButton* tableButton(QWidget& panel)
{
    for (QComboBox* pMode : panel.findChildren<QComboBox*>()) {
        if (pMode->findText("Manual") >= 0 && pMode->findText("Auto") >= 0) {
            for (QCheckBox* pEnable : panel.findChildren<QCheckBox*>()) {
                if (!pMode->isEnabled() && pEnable->text().startsWith("Enable") && pEnable->isChecked()) {
                    userClick(pEnable);
                }
            }
            if (pMode->currentText() != "Auto") {
                userChoose(pMode, "Auto");
            }
            break;
        }
    }
    return buttonOf(panel, "Edit Auto Algorithm Table");
}

// What the editor shows: the column captions and the rows' texts.
struct Shown {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

Shown shownBy(QTableWidget& table)
{
    Shown shown;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* pHeader = table.horizontalHeaderItem(column);
        shown.columns.push_back(pHeader ? pHeader->text().toStdString() : std::string());
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* pItem = table.item(row, column);
            cells.push_back(pItem ? pItem->text().toStdString() : std::string("<none>"));
        }
        shown.rows.push_back(cells);
    }
    return shown;
}

// What the editor should show of the board's table `jTable`.
Shown shownOf(const Json::Value& jTable)
{
    Shown shown;
    for (const Json::Value& jColumn : jTable["columns"]) {
        shown.columns.push_back(jColumn.asString());
    }
    for (const Json::Value& jRow : jTable["rows"]) {
        std::vector<std::string> cells;
        for (Json::ArrayIndex column = 0; column < shown.columns.size(); ++column) {
            cells.push_back(QString::number(jRow[column].asDouble(), 'g', 6).toStdString());
        }
        shown.rows.push_back(cells);
    }
    return shown;
}

class AutoTablePage : public ::testing::TestWithParam<TablePage> {
protected:
    AutoTablePage()
        : board(QVector<ChipPage>{ChipPage(GetParam().page)}),
          page(board.showPage(GetParam().page)),
          pPanel(GetParam().panel(board, page)),
          pEdit(pPanel ? tableButton(*pPanel) : nullptr)
    {
    }

    std::string tableGet() const { return GetParam().module + "::tableGet(...)"; }
    std::string tableSet() const { return GetParam().module + "::tableSet(...)"; }

    // Opens the editor as a user, lets `answer` look at it and close it.
    void editorRun(const std::function<void(QWidget* pDialog, QTableWidget& table)>& answer)
    {
        ModalWatcher modals;
        modals.then([&answer](QWidget* pDialog) {
            auto* pTable = pDialog->findChild<QTableWidget*>();
            ASSERT_NE(pTable, nullptr);
            answer(pDialog, *pTable);
        });
        userClick(pEdit);
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Auto Algorithm Table Editor");
    }

    // Opens the editor, takes what it shows and cancels.
    Shown shownThenCancelled()
    {
        Shown shown;
        editorRun([&shown](QWidget* pDialog, QTableWidget& table) {
            shown = shownBy(table);
            ModalWatcher::pressText("Cancel")(pDialog);
        });
        return shown;
    }

    BoardWindow board;
    QWidget& page;
    QWidget* pPanel;
    QAbstractButton* pEdit;
};

TEST_P(AutoTablePage, TheEditorShowsTheBoardsTable)
{
    ASSERT_NE(pPanel, nullptr);
    board.requestsClear();
    const Shown shown = shownThenCancelled();
    ASSERT_EQ(board.functions(), std::vector<std::string>{tableGet()});
    EXPECT_TRUE(namesGeneration(board.requests()[0], GetParam().generation));

    const Json::Value jTable = board.lastReply(tableGet())["table"];
    EXPECT_GE(jTable["columns"].size(), 2u) << "a gain column and the parameters";
    EXPECT_GE(jTable["rows"].size(), 3u);
    const Shown expected = shownOf(jTable);
    EXPECT_EQ(shown.columns, expected.columns);
    EXPECT_EQ(shown.rows, expected.rows);
}

TEST_P(AutoTablePage, AnAppliedEditIsKeptAndReadAgain)
{
    ASSERT_NE(pPanel, nullptr);
    Shown before;
    board.requestsClear();
    editorRun([&before](QWidget* pDialog, QTableWidget& table) {
        before = shownBy(table);
        ASSERT_GE(table.rowCount(), 1);
        ASSERT_GE(table.columnCount(), 2);
        table.item(0, 1)->setText("7.5");
        // Insert with no row chosen adds an empty row at the end.
        userClick(buttonOf(*pDialog, "Reset"));
        userClick(buttonOf(*pDialog, "Insert"));
        EXPECT_EQ(table.rowCount(), int(before.rows.size()) + 1);
        ModalWatcher::pressText("Apply")(pDialog);
    });
    ASSERT_EQ(board.functions(), (std::vector<std::string>{tableGet(), tableSet()}));
    EXPECT_TRUE(namesGeneration(board.requests()[1], GetParam().generation));

    Shown expected = before;
    expected.rows[0][1] = "7.5";
    expected.rows.push_back(std::vector<std::string>(before.columns.size(), "0"));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        board.requestsClear();
        const Shown after = shownThenCancelled();
        EXPECT_EQ(board.functions(), std::vector<std::string>{tableGet()});
        EXPECT_EQ(after.columns, expected.columns);
        EXPECT_EQ(after.rows, expected.rows);
    }
}

TEST_P(AutoTablePage, Renders)
{
    ASSERT_NE(pPanel, nullptr);
    bool isShown = false;
    const std::string name = GetParam().name;
    editorRun([&isShown, &name](QWidget* pDialog, QTableWidget&) {
        isShown = showsContent(shoot(*pDialog, QString::fromStdString("auto-table-" + name)));
        ModalWatcher::pressText("Cancel")(pDialog);
    });
    EXPECT_TRUE(isShown);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, AutoTablePage,
    ::testing::Values(
        TablePage{"AutoHdr", "Auto High Dynamic Range", wholePage, "rest::Ahdr", 0},
        TablePage{"ColorAdjustment", "Color Adjustment", colourPanel("Color Adjustment"), "rest::Ca", NoGeneration},
        TablePage{"ColorAdjustmentDci", "Color Adjustment", colourPanel("Dynamic Contrast Improvement"), "rest::Dci",
                  NoGeneration},
        TablePage{"Dci", "Dynamic Contrast Improvement", wholePage, "rest::Dci", NoGeneration},
        TablePage{"Wdr3", "Wide Dynamic Range 3", wholePage, "rest::Wdr", 2},
        TablePage{"Wdr4", "Wide Dynamic Range 4", wholePage, "rest::Wdr", 3},
        TablePage{"Wdr5", "Wide Dynamic Range 5", wholePage, "rest::Wdr", 4},
        TablePage{"EdgeEnhance", "Edge Enhance", wholePage, "rest::Ee", NoGeneration},
        TablePage{"Filter", "Filter", wholePage, "rest::Filter", NoGeneration},
        TablePage{"Nr2d", "2D Noise Reduction", wholePage, "rest::Dnr2", 0},
        TablePage{"Nr2d5", "2D Noise Reduction 5", wholePage, "rest::Dnr2", 1},
        TablePage{"Nr3d", "3D Noise Reduction", wholePage, "rest::Dnr3", 0},
        TablePage{"Nr3d3Tnr", "3D Noise Reduction 3", panelNamed("TNR Param"), "rest::Dnr3", 1},
        TablePage{"Nr3d3Nr2d5", "3D Noise Reduction 3", panelNamed("2D Noise Reduction 5"), "rest::Dnr2", 1},
        TablePage{"Nr3d32Tnr2", "3D Noise Reduction 3.2", panelNamed("TNR2 Param"), "rest::Dnr3", 2},
        TablePage{"Nr3d32Nr2d5", "3D Noise Reduction 3.2", panelNamed("2D Noise Reduction 5"), "rest::Dnr2", 1}),
    RowName());

}  // namespace
}  // namespace lumidesk::test
