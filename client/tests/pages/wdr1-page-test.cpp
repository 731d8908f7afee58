// The first-generation WDR page: its fixed curves, what showing it and
// choosing a curve send, and the curve its plot shows.

#include "board-window.h"
#include "tone-page-probe.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/wdr-plot.h"
#include "main-window.h"
#include "module/wdr-curve.h"
#include "module/wdr1-widget.h"
#include "rest/wdr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace lumidesk::test {
namespace {

// The request id of a curve write; ChoosingACurveDrawsAndSendsIt expects it on each click, and
// AFailingSendIsReported makes the board fail it.
constexpr int ConfigSetId = 4003102;

// Looks a table up by name in WdrCurve::tables() and returns a reference into that list; an
// unknown name throws std::logic_error, so a misspelt name fails the test loudly.
const FotrixWdrCurve_t& table(const std::string& name)
{
    for (const WdrCurve::Table& table : WdrCurve::tables()) {
        if (name == table.name) {
            return table.curve;
        }
    }
    throw std::logic_error("no table " + name);
}

// Appends the samples of every curve item in the plot's item order, so a second curve on the plot
// would make the comparison with pointsOf() fail.
QVector<QPointF> plotted(WdrPlot& plot)
{
    QVector<QPointF> points;
    for (QwtPlotItem* pItem : plot.itemList(QwtPlotItem::Rtti_PlotCurve)) {
        // The cast holds because itemList() was asked only for items whose rtti is Rtti_PlotCurve.
        auto* pCurve = static_cast<QwtPlotCurve*>(pItem);
        for (size_t i = 0; i < pCurve->dataSize(); ++i) {
            points.append(pCurve->sample(i));
        }
    }
    return points;
}

// The expected plot points, taken from WdrCurve's own x() and y() for the table rather than
// recomputed here; the two strings it is given are left empty.
QVector<QPointF> pointsOf(const FotrixWdrCurve_t& curve)
{
    const WdrCurve wdrCurve("", "", curve);
    QVector<QPointF> points;
    for (int i = 0; i < wdrCurve.count(); ++i) {
        points.append(QPointF(wdrCurve.x()[i], wdrCurve.y()[i]));
    }
    return points;
}

// Writes a zero-initialised record whose v1 curve is `curve` through configSet with V1, which the
// page then reads when it is shown or refreshed.
void boardHolds(const FotrixWdrCurve_t& curve)
{
    rest::Wdr::Config record{};
    record.v1.curve = curve;
    rest::Wdr().configSet(record, rest::Wdr::V1);
}

TEST(WdrCurve, ElevenTablesOf33PointsOnSegmentsOf128)
{
    const std::vector<WdrCurve::Table>& tables = WdrCurve::tables();
    ASSERT_EQ(tables.size(), 11u);
    const char* names[] = {"WDR_0.30", "WDR_0.35", "WDR_0.40", "WDR_0.45", "WDR_0.50", "WDR_0.55",
                           "WDR_0.60", "WDR_0.70", "WDR_0.80", "WDR_0.90", "WDR_1.00"};
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_STREQ(tables[i].name, names[i]);
        // Every table but the last ends at level 4095; WDR_1.00, the eleventh, ends at 3971.
        EXPECT_EQ(tables[i].curve.Ym[32], i + 1 < tables.size() ? 4095 : 3971) << names[i];
        EXPECT_EQ(tables[i].curve.dY[0], 0);
        EXPECT_EQ(tables[i].curve.dY[32], 4);
    }
    const QVector<QPointF> points = pointsOf(table("WDR_0.30"));
    ASSERT_EQ(points.size(), 33);
    // The x values start at 8 and step by 128: point 1 is 8 + 128 = 136, and point 32 is 8 + 32 *
    // 128 = 4104.
    EXPECT_EQ(points.first(), QPointF(8, 0));
    EXPECT_EQ(points.at(1), QPointF(136, 1218));
    EXPECT_EQ(points.last(), QPointF(4104, 4095));
}

TEST(WdrCurve, IsTheSameOnlyWithEveryLevelAndEveryStep)
{
    // isSame() must look at both arrays: changing only one step (dY[7]) or only the last level
    // (Ym[32]) each breaks the match.
    const WdrCurve curve("WDR_0.50", "", table("WDR_0.50"));
    EXPECT_TRUE(curve.isSame(table("WDR_0.50")));
    EXPECT_FALSE(curve.isSame(table("WDR_0.55")));
    FotrixWdrCurve_t steps = table("WDR_0.50");
    steps.dY[7] = 5;
    EXPECT_FALSE(curve.isSame(steps)) << "same levels, other steps";
    FotrixWdrCurve_t level = table("WDR_0.50");
    level.Ym[32] = 4094;
    EXPECT_FALSE(curve.isSame(level));
}

// The page shown on a board that holds `curve`.
class Wdr1Page : public ::testing::Test {
protected:
    // The board offers two chip pages; show() opens the second one by its name.
    Wdr1Page()
        : board(QVector<ChipPage>{ChipPage("Dehaze"), ChipPage("Global Wide Dynamic Range")})
    {
    }

    // The board's curve is set first, so the page reads it when it opens. The requests are cleared
    // after that write, so only what showing the page sends is counted.
    Wdr1Widget& show(const FotrixWdrCurve_t& curve)
    {
        boardHolds(curve);
        board.requestsClear();
        return board.showPage<Wdr1Widget>("Global Wide Dynamic Range");
    }

    // The texts of the checked radios in findChildren() order; empty when none is checked, with
    // one entry per checked radio.
    std::vector<QString> checkedRadios(Wdr1Widget& page)
    {
        std::vector<QString> checked;
        for (QRadioButton* pRadio : page.findChildren<QRadioButton*>()) {
            if (pRadio->isChecked()) {
                checked.push_back(pRadio->text());
            }
        }
        return checked;
    }

    BoardWindow board;
};

TEST_F(Wdr1Page, ShowingChecksTheBoardsCurveDrawsItAndSendsItBackOnce)
{
    Wdr1Widget& page = show(table("WDR_0.50"));
    EXPECT_EQ(page.objectName(), "Global Wide Dynamic Range");
    EXPECT_EQ(checkedRadios(page), std::vector<QString>{"WDR_0.50"});
    EXPECT_EQ(plotted(*page.plot()), pointsOf(table("WDR_0.50")));
    // Only the configSet calls made while showing are kept; exactly one is allowed, of generation
    // 0, carrying the table byte for byte.
    const std::vector<Json::Value> sets = requestsOf(board.requests(), "rest::Wdr::configSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]["generation"].asInt(), 0);
    const auto sent = recordOf<FotrixWdrCurve_t>(sets[0], "curve");
    EXPECT_EQ(std::memcmp(&sent, &table("WDR_0.50"), sizeof(sent)), 0);

    board.requestsClear();
    board.refreshStatus();
    // A refresh that finds the same curve must not write it again.
    EXPECT_FALSE(anyWrite(board.requests())) << "the radio is already checked";
}

TEST_F(Wdr1Page, ACurveOfNoTableChecksNoRadioAndIsDrawnAsTheBoardHoldsIt)
{
    Wdr1Widget& page = show(table("WDR_0.50"));
    FotrixWdrCurve_t other = table("WDR_0.70");
    other.dY[5] = 3;  // the levels of a table, other steps
    // The board's curve changes after the page is open, so this checks the refresh path and not
    // the first read.
    boardHolds(other);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_TRUE(checkedRadios(page).empty());
    EXPECT_EQ(plotted(*page.plot()), pointsOf(other));
    EXPECT_FALSE(anyWrite(board.requests()));
}

TEST_F(Wdr1Page, AReadThatChangesTheStateAndTheCurveSendsNothingBack)
{
    // A board curve that matches a table is checked with its radio's
    // signals live and sent back; one that matches none unchecks them all.
    Wdr1Widget& page = show(table("WDR_0.50"));
    // A refresh first, so that the page already matches the board before the read that the helper
    // watches.
    board.refreshStatus();
    // The lambda changes both the curve (to one of no table) and the enable state on the board; by
    // the test's name, the read that follows must not send anything back.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        FotrixWdrCurve_t other = table("WDR_0.70");
        other.dY[5] = 3;
        boardHolds(other);
        rest::Wdr().enableSet(true, rest::Wdr::V1);
    }));
}

TEST_F(Wdr1Page, ChoosingACurveDrawsAndSendsIt)
{
    Wdr1Widget& page = show(table("WDR_0.50"));
    // The first and the last table, each clicked from a page that shows WDR_0.50. Each click must
    // make exactly one request, with ConfigSetId and the table's bytes, and redraw the plot.
    for (const std::string name : {"WDR_0.30", "WDR_1.00"}) {
        board.requestsClear();
        userClick(buttonOf(page, QString::fromStdString(name)));
        const std::vector<Json::Value> requests = board.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["id"].asInt(), ConfigSetId);
        const auto sent = recordOf<FotrixWdrCurve_t>(requests[0], "curve");
        EXPECT_EQ(std::memcmp(&sent, &table(name), sizeof(sent)), 0) << name;
        EXPECT_EQ(plotted(*page.plot()), pointsOf(table(name)));
    }
}

TEST_F(Wdr1Page, TheCurvesAreLockedWhileTheModuleIsOn)
{
    Wdr1Widget& page = show(table("WDR_0.50"));
    QAbstractButton* pEnable = buttonOf(page, "Enable Global Wide Dynamic Range");
    board.requestsClear();
    // Clicking the enable box sends enableSet() and nothing else, and it disables the curve
    // radios.
    userClick(pEnable);
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Wdr::enableSet(...)"});
    EXPECT_FALSE(buttonOf(page, "WDR_0.30")->isEnabled());
    userClick(pEnable);
    // Turning the module off enables the radios again without waiting for a read.
    EXPECT_TRUE(buttonOf(page, "WDR_0.30")->isEnabled()) << "usable at once";
    // The module is switched on from the board side; the refresh must check the box and lock the
    // radios.
    rest::Wdr().enableSet(true, rest::Wdr::V1);
    board.refreshStatus();
    EXPECT_TRUE(pEnable->isChecked());
    EXPECT_FALSE(buttonOf(page, "WDR_0.30")->isEnabled());
}

TEST_F(Wdr1Page, AFailingSendIsReported)
{
    Wdr1Widget& page = show(table("WDR_0.50"));
    // The board answers the curve write with an error; the status bar must show it behind "Server:
    // ".
    board.boardFails(ConfigSetId, "curve refused");
    userClick(buttonOf(page, "WDR_0.90"));
    EXPECT_EQ(board.statusText(), "Server: curve refused");
}

TEST_F(Wdr1Page, RendersTheCurve)
{
    Wdr1Widget& page = show(table("WDR_0.40"));
    (void)page;
    EXPECT_TRUE(showsContent(shootSmallest(board, "wdr1-page")));
}

}  // namespace
}  // namespace lumidesk::test
