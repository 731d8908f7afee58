// The gamma pages of both generations on the simulated board: the curve the
// board holds on the plot, what each choice sends, the lock and failures.

#include "board-window.h"
#include "tone-page-probe.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/gamma-abstract-widget.h"
#include "control/plot-widget.h"
#include "main-window.h"
#include "module/gamma-channel-widget.h"
#include "module/gamma-curve.h"
#include "module/gamma2-channel-widget.h"
#include "module/gc-widget.h"
#include "module/gc2-widget.h"
#include "rest/gc.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace lumidesk::test {
namespace {

// The ids that gamma configuration reads and sends carry; boardFails and boardReplies pick the
// request by them.
constexpr int ConfigGetId = 4002101;
constexpr int ConfigSetId = 4002102;

using Curve = rest::Gc::Config::Curve;
using Curve2 = rest::Gc::Config::Curve2;

// Reads back every sample of the editor's plot curve in order, so that a test can compare what is
// drawn with curvePoints of a record.
QVector<QPointF> plotted(GammaAbstractWidget& editor)
{
    QVector<QPointF> points;
    const QwtPlotCurve* pCurve = editor.pPlotWidget->pQwtPlotCurve;
    for (size_t i = 0; i < pCurve->dataSize(); ++i) {
        points.append(pCurve->sample(i));
    }
    return points;
}

template <typename Array>
std::vector<uint32_t> asVector(const Array& values)
{
    return std::vector<uint32_t>(std::begin(values), std::end(values));
}

// The one configuration request the last edit sent.
rest::Gc::Config sentRecord(BoardWindow& board, int generation)
{
    // The generation check tells a V1 send (0) from a V2 send (1). The status text goes with a
    // failure, since it usually says why no send happened.
    const Json::Value jSet = onlyRequest(board.requests(), "rest::Gc::configSet(...)", ConfigSetId);
    EXPECT_EQ(jSet["generation"].asInt(), generation) << board.statusText().toStdString();
    return recordOf<rest::Gc::Config>(jSet);
}

// The board's record, as a test asks for it.
rest::Gc::Config boardRecord(rest::Gc::Generation generation)
{
    // Asks the simulated board directly through a fresh rest::Gc, not through the page, so the
    // result is what the board holds, whatever the page shows.
    rest::Gc::Config config{};
    rest::Gc().configGet(config, generation);
    return config;
}

// Builds a board whose chip names only the first-generation gamma page, then shows that page.
// Because board is declared before page and editor, it is constructed first, which the initializer
// list relies on.
class GcPage : public ::testing::Test {
protected:
    GcPage()
        : board(QVector<ChipPage>{ChipPage("Gamma Correction")}),
          page(board.showPage<GcWidget>("Gamma Correction")),
          editor(*page.editor())
    {
    }

    // Finds a button of the page by its visible text.
    QAbstractButton* radio(const QString& text) { return buttonOf(page, text); }

    BoardWindow board;
    GcWidget& page;
    GammaChannelWidget& editor;
};

TEST_F(GcPage, ShowingPlotsTheBoardsCurveAndSendsNothing)
{
    EXPECT_EQ(page.objectName(), "Gamma Correction");
    EXPECT_FALSE(anyWrite(board.requests()));
    // Every read made while showing the page is for generation 0.
    for (const Json::Value& jRequest : board.requests()) {
        EXPECT_EQ(jRequest["generation"].asInt(), 0);
    }
    const Curve board1 = boardRecord(rest::Gc::V1).v1.curve;
    EXPECT_TRUE(editor.pRadioButtonStandard->isChecked());
    EXPECT_EQ(editor.pComboBoxXScale->currentText(), "Equidistant");
    EXPECT_EQ(editor.pDoubleSpinBoxGamma->value(), 2.2);
    EXPECT_FALSE(editor.pGroupBoxUserDefinitions->isVisible());
    // The board's own values, not a curve recomputed from its gamma.
    EXPECT_EQ(plotted(editor), gamma_curve::curvePoints(board1));
    // The second point at x = 256 confirms the equidistant scale of the first generation.
    EXPECT_EQ(plotted(editor).at(1), QPointF(256, board1.y[1]));
}

TEST_F(GcPage, AReadThatChangesEveryControlSendsNothingBack)
{
    // The board changes every control at once: user mode, logarithmic scale, gamma 1.8, 17 new
    // levels (200·i), and the module switched on.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        rest::Gc::Config config = boardRecord(rest::Gc::V1);
        Curve& curve = config.v1.curve;
        curve.mode = Curve::User;
        curve.xScale = Curve::Logarithmic;
        curve.gamma = 1.8;
        for (int i = 0; i < 17; ++i) {
            curve.y[i] = uint32_t(200 * i);
        }
        rest::Gc().configSet(config, rest::Gc::V1).enableSet(true, rest::Gc::V1);
    }));
}

// One parameter of the choice test: the test name, the radio label, and the mode number, gamma and
// 17 levels the send must carry.
struct Choice {
    std::string name;
    QString radio;
    int mode;
    double gamma;
    std::vector<uint32_t> y;
};

// Makes gtest print only the case's name instead of the bytes of the whole struct.
void PrintTo(const Choice& choice, std::ostream* pOut)
{
    *pOut << choice.name;
}

class GcChoices : public GcPage, public ::testing::WithParamInterface<Choice> {};

TEST_P(GcChoices, ChoosingACurveSendsItAndPlotsWhatWasSent)
{
    const Choice& choice = GetParam();
    // From a preset, so that every choice changes the curve and the
    // standard curve lands on the preset's logarithmic scale.
    userClick(radio(choice.radio == "Curve G45_G8" ? "Curve Exp13_G45" : "Curve G45_G8"));
    // Cleared after the preset click, so that sentRecord sees only the send of the choice under
    // test.
    board.requestsClear();

    userClick(radio(choice.radio));

    const Curve sent = sentRecord(board, 0).v1.curve;
    EXPECT_EQ(sent.mode, choice.mode);
    EXPECT_EQ(sent.gamma, choice.gamma);
    EXPECT_EQ(sent.xScale, Curve::Logarithmic);
    EXPECT_EQ(asVector(sent.y), choice.y);
    EXPECT_EQ(plotted(editor), gamma_curve::curvePoints(sent));
    // The board's own record, read back, shows that the send reached it.
    EXPECT_EQ(boardRecord(rest::Gc::V1).v1.curve.y[1], choice.y[1]);
}

// The presets send mode 1 or 2 with gamma -1. The standard choice sends mode 0 with gamma 2.2, and
// its levels are the first generation's logarithmic table at 2.2.
INSTANTIATE_TEST_SUITE_P(
    Gamma, GcChoices,
    ::testing::Values(
        Choice{"G45_G8", "Curve G45_G8", 1, -1.0,
               {0, 30, 68, 148, 220, 340, 426, 486, 540, 620, 690, 745, 830, 900, 950, 990, 1023}},
        Choice{"Exp13_G45", "Curve Exp13_G45", 2, -1.0,
               {0, 92, 150, 198, 240, 311, 372, 425, 473, 556, 627, 689, 792, 874, 940, 991, 1023}},
        Choice{"Standard", "Standard Curve (2.2)", 0, 2.2,
               {0, 154, 211, 254, 290, 349, 397, 440, 478, 545, 603, 655, 747, 827, 898, 963, 1023}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GcPage, AUserCurveFollowsItsScaleAndGammaOneEditAtATime)
{
    board.requestsClear();
    // Choosing User Curve shows the group of user definitions and sends at once, keeping the
    // board's equidistant scale.
    userClick(radio("User Curve"));
    EXPECT_TRUE(editor.pGroupBoxUserDefinitions->isVisible());
    Curve sent = sentRecord(board, 0).v1.curve;
    EXPECT_EQ(sent.mode, Curve::User);
    EXPECT_EQ(sent.gamma, 2.2) << "the spin box showed the board's gamma";
    EXPECT_EQ(sent.xScale, Curve::Equidistant);

    board.requestsClear();
    // Gamma 1 on the equidistant scale gives 64·i, with the top 1024 capped at 1023.
    userType(editor.pDoubleSpinBoxGamma, "1.00");
    sent = sentRecord(board, 0).v1.curve;
    std::vector<uint32_t> straight;
    for (uint32_t i = 0; i < 16; ++i) {
        straight.push_back(64 * i);
    }
    straight.push_back(1023);
    EXPECT_EQ(asVector(sent.y), straight);
    EXPECT_EQ(sent.gamma, 1.0);

    board.requestsClear();
    // Changing the scale recomputes the curve. Logarithmic point 4 is x = 256, which gives 64 at
    // gamma 1.
    userChoose(editor.pComboBoxXScale, "Logarithmic");
    sent = sentRecord(board, 0).v1.curve;
    EXPECT_EQ(sent.xScale, Curve::Logarithmic);
    EXPECT_EQ(sent.y[4], 64u) << "gamma 1 on the logarithmic scale: y = x / 4";
    EXPECT_EQ(plotted(editor), gamma_curve::curvePoints(sent));
}

TEST_F(GcPage, TheEditorIsLockedWhileTheModuleIsOn)
{
    QAbstractButton* pEnable = buttonOf(page, "Enable Gamma Correction");
    board.requestsClear();
    // Switching the module on sends only enableSet, for generation 0, and locks the editor at
    // once, with no read in between.
    userClick(pEnable);
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Gc::enableSet(...)"});
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    EXPECT_FALSE(radio("Curve G45_G8")->isEnabled());
    EXPECT_FALSE(editor.pDoubleSpinBoxGamma->isEnabled());

    userClick(pEnable);
    EXPECT_TRUE(radio("Curve G45_G8")->isEnabled()) << "usable again without a read";

    // Here the module is switched on at the board itself; the next read checks the box and locks
    // the editor.
    rest::Gc().enableSet(true, rest::Gc::V1);
    board.refreshStatus();
    EXPECT_TRUE(pEnable->isChecked());
    EXPECT_FALSE(radio("User Curve")->isEnabled());
}

TEST_F(GcPage, AFailedSendIsReportedAndTheNextSendCarriesTheEdit)
{
    // Only configuration sends fail; reads still succeed.
    board.boardFails(ConfigSetId, "gamma busy");
    userClick(radio("Curve G45_G8"));
    EXPECT_EQ(board.statusText(), "Server: gamma busy");
    // The page's kept record holds the failed edit, so it is not lost.
    EXPECT_EQ(page.record().v1.curve.mode, Curve::G45_G8);
    board.boardRecovers(ConfigSetId);
    board.requestsClear();
    userChoose(editor.pComboBoxXScale, "Logarithmic");  // hidden, but still a change in the editor
    // The next send, caused by the scale change, still carries the preset mode of the failed edit.
    EXPECT_EQ(sentRecord(board, 0).v1.curve.mode, Curve::G45_G8);
}

TEST_F(GcPage, AWrongSizeRecordIsReportedAndThePlotKeepsTheBoardsCurve)
{
    const QVector<QPointF> before = plotted(editor);
    // Configuration reads now answer with a record of the wrong size, and the page must keep its
    // last good curve.
    board.boardReplies(ConfigGetId, wrongSizeReply("config"));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(plotted(editor), before);
}

TEST_F(GcPage, RendersTheBoardsCurve)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "gc-page")));
}

// Configuration reads fail from the start, so the page never holds the board's curve. A click must
// then send no configSet and must say in the status that nothing has been read.
TEST(GcPageUnread, NothingIsSentBeforeTheBoardsCurveWasRead)
{
    BoardWindow board(QVector<ChipPage>{ChipPage("Dehaze"), ChipPage("Gamma Correction")});
    board.boardFails(ConfigGetId, "no gamma");
    auto& page = board.showPage<GcWidget>("Gamma Correction");
    board.requestsClear();
    userClick(buttonOf(page, "Curve G45_G8"));
    EXPECT_TRUE(requestsOf(board.requests(), "rest::Gc::configSet(...)").empty());
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();
}

// Like GcPage, but for the second-generation page, whose record holds one curve per channel.
class Gc2Page : public ::testing::Test {
protected:
    Gc2Page()
        : board(QVector<ChipPage>{ChipPage("Gamma Correction 2")}),
          page(board.showPage<Gc2Widget>("Gamma Correction 2")),
          editor(*page.editor())
    {
    }

    // The three curves of the one request the last edit sent, checked equal.
    Curve2 sentCurve()
    {
        const rest::Gc::Config sent = sentRecord(board, 1);
        // memcmp compares channels 1 and 2 with channel 0 byte for byte, so every field must
        // match, not only the visible ones.
        for (int channel : {1, 2}) {
            EXPECT_EQ(std::memcmp(&sent.v2.curves[channel], &sent.v2.curves[0], sizeof(Curve2)), 0)
                << "channel " << channel;
        }
        return sent.v2.curves[0];
    }

    BoardWindow board;
    Gc2Widget& page;
    Gamma2ChannelWidget& editor;
};

TEST_F(Gc2Page, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        rest::Gc::Config config = boardRecord(rest::Gc::V2);
        for (Curve2& curve : config.v2.curves) {
            curve.mode = Curve2::User;
            curve.xScale = Curve2::Logarithmic;
            curve.gamma = 1.8;
        }
        // Same changes as in the first generation, applied to all three channel curves of V2.
        rest::Gc().configSet(config, rest::Gc::V2).enableSet(true, rest::Gc::V2);
    }));
}

TEST_F(Gc2Page, ShowingPlotsTheBoardsCurveOnTheRgbTab)
{
    EXPECT_EQ(page.objectName(), "Gamma Correction 2");
    EXPECT_FALSE(anyWrite(board.requests()));
    auto* pTabs = page.findChild<QTabWidget*>();
    ASSERT_NE(pTabs, nullptr);
    // The second-generation page has a single RGB tab, one editor for all channels.
    EXPECT_EQ(pTabs->count(), 1);
    EXPECT_EQ(pTabs->tabText(0), "RGB");
    EXPECT_TRUE(editor.pRadioButtonStandard->isChecked());
    // The second-generation editor has no Exp13_G45 preset button at all.
    EXPECT_EQ(editor.pRadioButtonExp13_G45, nullptr);
    // The scale box is disabled while the standard curve is chosen.
    EXPECT_FALSE(editor.pComboBoxXScale->isEnabled());
    EXPECT_EQ(editor.pComboBoxXScale->currentText(), "Equidistant");
    EXPECT_EQ(plotted(editor), gamma_curve::curvePoints(boardRecord(rest::Gc::V2).v2.curves[0]));
}

TEST_F(Gc2Page, EveryChoiceSendsOneCurveForAllThreeChannelsKeepingTheBoardsSteps)
{
    board.requestsClear();
    userClick(buttonOf(page, "User Curve"));
    Curve2 sent = sentCurve();
    EXPECT_EQ(sent.mode, Curve2::User);

    board.requestsClear();
    userType(editor.pDoubleSpinBoxGamma, "1.00");
    sent = sentCurve();
    EXPECT_EQ(sent.gamma, 1.0);
    // Gamma 1 on the equidistant scale gives x = 64·k and y = 16·k for all 64 points.
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(sent.x[k], 64u * k);
        EXPECT_EQ(sent.y[k], 16u * k);
    }
    EXPECT_EQ(sent.pX[0], 6u) << "the board's steps travel unchanged";
    EXPECT_EQ(plotted(editor), gamma_curve::curvePoints(sent));

    board.requestsClear();
    // Going back to the standard curve sends the same levels as storedLevel2 at 2.2 on the
    // equidistant scale: 0, 154, … ending at 1014.
    userClick(buttonOf(page, "Standard Curve (2.2)"));
    sent = sentCurve();
    EXPECT_EQ(sent.mode, Curve2::Standard);
    EXPECT_EQ(sent.gamma, 2.2);
    EXPECT_EQ(std::vector<uint32_t>(sent.y, sent.y + 6), (std::vector<uint32_t>{0, 154, 211, 254, 289, 320}));
    EXPECT_EQ(sent.y[63], 1014u);
}

TEST_F(Gc2Page, AUserCurveKeepsTheBoardsLogarithmicScale)
{
    // The board is switched to the logarithmic scale on all three channels before the page reads
    // it.
    rest::Gc::Config config = boardRecord(rest::Gc::V2);
    for (Curve2& curve : config.v2.curves) {
        curve.xScale = Curve2::Logarithmic;
    }
    rest::Gc().configSet(config, rest::Gc::V2);
    board.refreshStatus();
    EXPECT_EQ(editor.pComboBoxXScale->currentText(), "Logarithmic");

    // Clicked before the clear, so that only the send caused by the gamma edit is checked.
    userClick(buttonOf(page, "User Curve"));
    board.requestsClear();
    userType(editor.pDoubleSpinBoxGamma, "1.00");
    const Curve2 sent = sentCurve();
    EXPECT_EQ(sent.xScale, Curve2::Logarithmic);
    // On the logarithmic scale the last point is 4096, and gamma 1 stores it as 1024.
    EXPECT_EQ(sent.x[63], 4096u);
    EXPECT_EQ(sent.y[63], 1024u);
}

TEST_F(Gc2Page, TheEditorIsLockedWhileTheModuleIsOn)
{
    // The module is switched on at the board, so the lock comes from a read.
    rest::Gc().enableSet(true, rest::Gc::V2);
    board.refreshStatus();
    EXPECT_FALSE(buttonOf(page, "User Curve")->isEnabled());
    EXPECT_FALSE(editor.pDoubleSpinBoxGamma->isEnabled());
    board.requestsClear();
    // Unchecking sends enable false and unlocks the editor at once.
    userClick(buttonOf(page, "Enable Gamma Correction 2"));
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Gc::enableSet(...)"});
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(buttonOf(page, "User Curve")->isEnabled());
}

TEST_F(Gc2Page, AFailingBoardIsReported)
{
    // With the board stopped, every request fails, whatever its id.
    board.board().stop();
    userClick(buttonOf(page, "User Curve"));
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_EQ(page.record().v2.curves[0].mode, Curve2::User) << "the kept record keeps the edit";
}

TEST_F(Gc2Page, RendersTheBoardsCurve)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "gc2-page")));
}

}  // namespace
}  // namespace lumidesk::test
