// The auto exposure 2 page: what differs from the auto exposure page (its
// generation, its LED, switching on re-reads, the 256-bin histogram and its
// own key in "widget.json"). Its controls' edits run in the table of the
// auto exposure page's tests.

#include "ae-board.h"
#include "widget-shot.h"
#include "user-actions.h"

#include "config/config.h"
#include "main-window.h"
#include "module/ae2-widget.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <numeric>

namespace lumidesk::test {
namespace {

using Histogram = rest::Ae::Status::histogram::V2;

// Each test gets a fresh second-generation page and board.
class Ae2WidgetTest : public ::testing::Test {
protected:
    AeBoard ae{"Auto Exposure 2", rest::Ae::V2};
};

// Every read request carries generation 1. The LED's tooltip names "AE2", while the enable box
// keeps the first page's text.
TEST_F(Ae2WidgetTest, ReadsItsGenerationAndShowsItsOwnLed)
{
    auto* pLed = ae.board.led();
    ae.boardSet(AeBoard::sample(), true);
    ae.board.refreshStatus();
    ASSERT_EQ(ae.board.functions(),
              (std::vector<std::string>{"rest::Ae::enableGet(...)", "rest::Ae::configGet(...)"}));
    for (const Json::Value& jRequest : ae.board.requests()) {
        EXPECT_EQ(jRequest["generation"].asInt(), 1);
    }
    EXPECT_EQ(ae.page.objectName(), "Auto Exposure 2");
    EXPECT_EQ(ae.enable()->text(), "Enable Auto Exposure");
    EXPECT_EQ(pLed->toolTip(), "AE2 ON");
    ae.boardSet(AeBoard::sample(), false);
    EXPECT_EQ(pLed->toolTip(), "AE2 OFF");
}

// Unlike the first page, switching on is followed at once by a full read. The timer is therefore
// running straight after the click.
TEST_F(Ae2WidgetTest, CheckingEnableReadsThePageAtOnceAndStartsThePlots)
{
    userClick(ae.enable());
    EXPECT_EQ(ae.board.functions(), (std::vector<std::string>{"rest::Ae::enableSet(...)", "rest::Ae::enableGet(...)",
                                                               "rest::Ae::configGet(...)"}));
    EXPECT_EQ(ae.board.requests()[0]["generation"].asInt(), 1);
    EXPECT_TRUE(ae.timer()->isActive());
    EXPECT_FALSE(ae.afps()->isEnabled());

    ae.board.requestsClear();
    userClick(ae.enable());
    // Switching off sends only the enable request and unlocks the settings.
    EXPECT_EQ(ae.board.functions(), std::vector<std::string>{"rest::Ae::enableSet(...)"}) << "no read on switch-off";
    EXPECT_TRUE(ae.afps()->isEnabled());
}

// Reset sends generation 1 as its first request.
TEST_F(Ae2WidgetTest, ResetUsesItsGeneration)
{
    userClick(ae.reset());
    ASSERT_FALSE(ae.board.requests().empty());
    EXPECT_EQ(ae.board.requests()[0]["function"].asString(), "rest::Ae::reset(...)");
    EXPECT_EQ(ae.board.requests()[0]["generation"].asInt(), 1);
}

// The expected bins come from Ae2Widget::histogramBins itself, so this checks only that the plot
// shows that function's output for the status the board sent. The rule behind the bins is checked
// by Ae2HistogramTest.
TEST_F(Ae2WidgetTest, ATickShowsTheBoards256Bins)
{
    ae.boardSet(AeBoard::sample(), true);
    tick(ae.timer());
    ASSERT_EQ(ae.board.functions(),
              (std::vector<std::string>{"rest::Ae::statusGet(...)", "rest::Sensor::configGet(...)"}));
    EXPECT_EQ(ae.board.requests()[0]["generation"].asInt(), 1);
    const auto status = recordOf<rest::Ae::Status>(ae.board.lastReply("rest::Ae::statusGet(...)"), "status");
    const std::array<unsigned int, 256> expected = Ae2Widget::histogramBins(status.histogram.v2);
    const std::vector<double> shown = ae.histogramShown();
    ASSERT_EQ(shown.size(), 256u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], double(expected[i])) << "bin " << i;
    }
}

// The 256 bins of a status: the 16 coarse bins stretched when any is set,
// else the fine bins as they come.
struct BinsCase {
    std::string name;
    // Coarse bins to set, as pairs of bin index and count; every other coarse bin stays 0.
    std::vector<std::pair<int, unsigned int>> coarse;  // bin, count
};

class Ae2HistogramTest : public ::testing::TestWithParam<BinsCase> {};

void PrintTo(const BinsCase& row, std::ostream* pStream)
{
    *pStream << row.name;
}

// Fine bins are set to 1000, 1001, … 1255, so a fine value in the output is recognisable. With any
// coarse bin set, output bin i is coarse bin i/16: bin 37 shows coarse bin 2. The 4000000000 row
// shows that a coarse count is repeated in its 16 bins, not split into sixteenths.
TEST_P(Ae2HistogramTest, CoarseBinsAreRepeatedNotDivided)
{
    Histogram histogram{};
    std::iota(std::begin(histogram._256), std::end(histogram._256), 1000u);
    for (const auto& [bin, count] : GetParam().coarse) {
        histogram._16[bin] = count;
    }
    const std::array<unsigned int, 256> bins = Ae2Widget::histogramBins(histogram);
    for (size_t i = 0; i < bins.size(); ++i) {
        const unsigned int expected = GetParam().coarse.empty() ? histogram._256[i] : histogram._16[i / 16];
        ASSERT_EQ(bins[i], expected) << "bin " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, Ae2HistogramTest,
                         ::testing::Values(BinsCase{"AllCoarseZero", {}}, BinsCase{"FirstCoarseBin", {{0, 7}}},
                                           BinsCase{"LastCoarseBin", {{15, 4000000000u}}},
                                           BinsCase{"SingleMiddleBin", {{5, 3}}},
                                           BinsCase{"SeveralBins", {{1, 10}, {2, 20}, {9, 1}}}),
                         [](const ::testing::TestParamInfo<BinsCase>& info) { return info.param.name; });

// Coarse bin 3 covers output bins 48 to 63. Fine bin 0 holds 99 but is ignored because a coarse
// bin is set. The zero coarse bins give zeros everywhere else.
TEST(Ae2HistogramBlock, ASingleCoarseBinIsABlockOf16)
{
    Histogram histogram{};
    histogram._16[3] = 500;
    histogram._256[0] = 99;
    const std::array<unsigned int, 256> bins = Ae2Widget::histogramBins(histogram);
    for (size_t i = 0; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i], i >= 48 && i < 64 ? 500u : 0u) << "bin " << i;
    }
}

// The window size is kept under "Auto Exposure 2", for restoring and for
// storing.
class Ae2SizeTest : public ::testing::Test {
protected:
    // The window is sized from the stored preferences only while auto resize is on.
    Ae2SizeTest() { config.preferences.window.isAutoResize = true; }
    // config is shared by every test. Auto resize is turned back off and the stored keys are
    // cleared so that later tests see neither.
    ~Ae2SizeTest() override
    {
        config.preferences.window.isAutoResize = false;
        config.widget.jRoot = QJsonObject();
    }
};

TEST_F(Ae2SizeTest, TheWindowSizeIsKeptUnderItsOwnName)
{
    // Gives the two generations different stored sizes, so a read of the wrong key shows.
    config.widget.jRoot.insert("Auto Exposure", QJsonObject{{"size", QJsonObject{{"width", 1100}, {"height", 700}}}});
    config.widget.jRoot.insert("Auto Exposure 2",
                               QJsonObject{{"size", QJsonObject{{"width", 1400}, {"height", 950}}}});
    {
        BoardWindow board({{"Auto Exposure"}, {"Auto Exposure 2"}});
        board.showPage("Auto Exposure 2");
        EXPECT_EQ(board.window().size(), QSize(1400, 950)) << "restored from its own key";
        board.window().resize(1300, 900);
        // Delivers the resize before the page switch, so that the new size is what gets stored.
        QCoreApplication::processEvents();
        board.showPage("Auto Exposure");
    }
    // The window has been destroyed at the end of the block above; the stored sizes are read after
    // that.
    const QJsonObject size = config.widget.jRoot.value("Auto Exposure 2").toObject().value("size").toObject();
    EXPECT_EQ(size.value("width").toInt(), 1300);
    EXPECT_EQ(size.value("height").toInt(), 900);
    const QJsonObject other = config.widget.jRoot.value("Auto Exposure").toObject().value("size").toObject();
    // The first generation's stored size must not have been overwritten with the second page's
    // 1300.
    EXPECT_NE(other.value("width").toInt(), 1300) << "the first generation's key keeps its own size";
}

// Renders the window and the page after one tick, and keeps both images.
TEST_F(Ae2WidgetTest, RendersTheFineHistogram)
{
    ae.boardSet(AeBoard::sample(), true);
    tick(ae.timer());
    ae.board.window().resize(ae.board.window().minimumSizeHint());
    EXPECT_TRUE(showsContent(shoot(ae.board.window(), "ae2-widget-window")));
    ae.page.resize(900, 900);
    const QImage page = ae.page.grab().toImage();
    keepShot(page, "ae2-widget-page");
    EXPECT_TRUE(showsContent(page));
}

}  // namespace
}  // namespace lumidesk::test
