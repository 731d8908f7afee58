// The "Lens Shading Correction" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "user-actions.h"

#include "module/lsc-widget.h"

#include <rest/lsc.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// A record whose every entry tells where it came from: gain table t entry i
// holds 1000 t + i; gradients 500 + i, sizes 100 + i (X) and 200 + i (Y).
FotrixLscConfig_t markedTables()
{
    // Value-initialised, so any field the loops do not set reads as zero; in the grid, X gradients
    // are 500 + i and Y gradients 600 + i.
    FotrixLscConfig_t config{};
    for (int i = 0; i < 8; ++i) {
        config.grid.LscXGradTbl[i] = uint16_t(500 + i);
        config.grid.LscYGradTbl[i] = uint16_t(600 + i);
        config.grid.LscXSizeTbl[i] = uint16_t(100 + i);
        config.grid.LscYSizeTbl[i] = uint16_t(200 + i);
    }
    // Listed in the page's tab order (Red, Green-Red, Green-Blue, Blue), so table t holds the
    // values 1000 t + entry.
    uint16_t* tables[4] = {config.gain.LscRDataTbl, config.gain.LscGRDataTbl, config.gain.LscGBDataTbl,
                           config.gain.LscBDataTbl};
    for (int t = 0; t < 4; ++t) {
        // 289 entries fill the 17 × 17 gain grid row by row; row 1, column 3 is entry 1 × 17 + 3 =
        // 20.
        for (int i = 0; i < 289; ++i) {
            tables[t][i] = uint16_t(1000 * t + i);
        }
    }
    return config;
}

class LscWidgetTest : public ::testing::Test {
public:
    LscWidgetTest()
    {
        page = &board.showPage<LscWidget>("Lens Shading Correction");
        // Drops the requests made while showing the page, so each test sees only its own.
        board.requestsClear();
    }

    QCheckBox* enableBox() { return page->findChild<QCheckBox*>(); }
    QGroupBox* group(const QString& title) { return groupOf(*page, title); }
    QAbstractItemModel* sectors() { return group("Grid Configuration")->findChild<QTableView*>()->model(); }
    // Finds the tab by its title, records a test failure and returns nullptr when no tab has that
    // title.
    QAbstractItemModel* gains(const QString& tab)
    {
        auto* pTabs = page->findChild<QTabWidget*>();
        for (int i = 0; i < pTabs->count(); ++i) {
            if (pTabs->tabText(i) == tab) {
                return dynamic_cast<QTableView*>(pTabs->widget(i))->model();
            }
        }
        ADD_FAILURE() << "no tab " << tab.toStdString();
        return nullptr;
    }
    static QString cell(QAbstractItemModel* pModel, int row, int column)
    {
        return pModel->data(pModel->index(row, column)).toString();
    }

    // The board reports the module `isOn` with the marked tables.
    void boardHasMarkedTables(bool isOn)
    {
        Json::Value jEnable;
        jEnable["enable"] = isOn;
        // Queued replies for the two reads the page makes: the enable state, then the
        // Base64-encoded record under "config".
        board.boardReplies("rest::Lsc::enabelGet(...)", replySuccess(jEnable));
        Json::Value jStatus;
        jStatus["config"] = t_common::Base64::encode(markedTables());
        board.boardReplies("rest::Lsc::statusGet(...)", replySuccess(jStatus));
    }

    BoardWindow board{{{"Lens Shading Correction"}}};
    LscWidget* page = nullptr;
};

TEST_F(LscWidgetTest, AReadThatChangesEveryTableSendsNothingBack)
{
    // A first read fills the page from the simulated board's own tables before the check starts.
    board.refreshStatus();
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] { boardHasMarkedTables(true); }));
}

TEST_F(LscWidgetTest, ShowingFillsTheTablesWithTheBoardsAndSendsNothing)
{
    board.refreshStatus();
    // Showing makes exactly these two reads, in this order, and sends nothing.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Lsc::enabelGet(...)", "rest::Lsc::statusGet(...)"}));
    EXPECT_EQ(page->objectName(), "Lens Shading Correction");
    QAbstractItemModel* pSectors = sectors();
    ASSERT_EQ(pSectors->rowCount(), 8);
    ASSERT_EQ(pSectors->columnCount(), 4);
    EXPECT_EQ(pSectors->headerData(0, Qt::Horizontal).toString(), "Size-X");
    EXPECT_EQ(pSectors->headerData(3, Qt::Horizontal).toString(), "Grad-Y");
    // The simulated board's sectors of a 1920 × 1080 picture.
    EXPECT_EQ(cell(pSectors, 0, 0), "120");
    EXPECT_EQ(cell(pSectors, 0, 1), "68");
    EXPECT_EQ(cell(pSectors, 0, 2), "273");
    for (const char* tab : {"Red", "Green-Red", "Green-Blue", "Blue"}) {
        ASSERT_EQ(gains(tab)->rowCount(), 17) << tab;
        ASSERT_EQ(gains(tab)->columnCount(), 17) << tab;
        // Cell (8, 8) is the middle of the 17 × 17 grid.
        EXPECT_EQ(cell(gains(tab), 8, 8), "1024") << tab << ": no shading at the centre";
    }
}

TEST_F(LscWidgetTest, CellsShowTheirEntriesRowByRowAndSizesBeforeGradients)
{
    boardHasMarkedTables(false);
    board.refreshStatus();
    // Green-Red is table 1, so entry 20 holds 1000 + 20.
    EXPECT_EQ(cell(gains("Green-Red"), 1, 3), "1020") << "entry 20 of the green-red table";
    EXPECT_EQ(cell(gains("Red"), 0, 0), "0");
    // Cell (16, 16) is entry 288, the last one; Green-Blue is table 2, so it shows 2288.
    EXPECT_EQ(cell(gains("Green-Blue"), 16, 16), "2288");
    // Row 2, column 0 is entry 34 of table 3, so it shows 3034.
    EXPECT_EQ(cell(gains("Blue"), 2, 0), "3034");
    QAbstractItemModel* pSectors = sectors();
    // Row 5 shows sector entry 5 of each grid table in column order: 105, 205, 505, 605.
    EXPECT_EQ(cell(pSectors, 5, 0), "105");
    EXPECT_EQ(cell(pSectors, 5, 1), "205");
    EXPECT_EQ(cell(pSectors, 5, 2), "505");
    EXPECT_EQ(cell(pSectors, 5, 3), "605");
}

TEST_F(LscWidgetTest, TheEnableBoxSendsOnlyTheStateAndLocksTheTables)
{
    // The box starts unchecked, so this click turns the module on and sends only the state, with
    // no table.
    userClick(enableBox());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Lsc::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4002604);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(group("Grid Configuration")->isEnabled());
    EXPECT_FALSE(group("Gain Matrix Tables")->isEnabled());

    // A second click turns the module off and unlocks both groups.
    userClick(enableBox());
    EXPECT_TRUE(group("Grid Configuration")->isEnabled());
    EXPECT_TRUE(group("Gain Matrix Tables")->isEnabled());
}

TEST_F(LscWidgetTest, AnEnabledModuleShowsItsTablesDisabled)
{
    boardHasMarkedTables(true);
    board.refreshStatus();
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_FALSE(group("Gain Matrix Tables")->isEnabled());
    EXPECT_EQ(cell(gains("Green-Red"), 1, 3), "1020");
}

TEST_F(LscWidgetTest, AFailedEnableStillLocksAndAFailedReadKeepsTheTables)
{
    // The refusal shows in the status bar with the "Server: " prefix, but the box stays checked
    // and the tables stay locked.
    board.boardFails("rest::Lsc::enableSet(...)", "lsc busy");
    userClick(enableBox());
    EXPECT_EQ(board.statusText(), "Server: lsc busy");
    EXPECT_FALSE(group("Grid Configuration")->isEnabled());

    Json::Value jOff;
    jOff["enable"] = false;
    board.boardReplies("rest::Lsc::enabelGet(...)", replySuccess(jOff));
    // This record has the wrong size, so decoding fails before anything on the page changes.
    board.boardReplies("rest::Lsc::statusGet(...)", replyRecord("config", 2374));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    // The sectors still show the simulated board's values from the earlier read.
    EXPECT_EQ(cell(sectors(), 0, 0), "120") << "the tables keep their text";
    EXPECT_TRUE(enableBox()->isChecked()) << "nothing changes on a failed read";
}

TEST_F(LscWidgetTest, RendersReadably)
{
    // The page, shot at its smallest size, must still show content.
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-lsc")));
}

}  // namespace
}  // namespace lumidesk::test
