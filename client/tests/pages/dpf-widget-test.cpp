// The "Denoising Prefilter" page on the simulated board.

#include "bayer-test-support.h"
#include "read-check.h"

#include "module/dpf-widget.h"

#include <rest/dpf.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// The board's record: a gradient finer than the two decimals shown and
// the adaptive mode on, which the page has no control for.
const Json::Value& boardKeys()
{
    // Built once on first use. Its values must match the record boardSet writes, and its key names
    // are the members of the JSON record the page sends.
    static const Json::Value keys = [] {
        Json::Value k;
        k["adaptive"] = true;
        k["div"] = 12.5;
        k["gradient"] = 0.125;
        k["min"] = 16.0;
        k["offset"] = -8.0;
        k["sigma.green"] = 4;
        k["sigma.red.blue"] = 6;
        return k;
    }();
    return keys;
}

class DpfWidgetTest : public ::testing::Test {
public:
    DpfWidgetTest()
    {
        boardSet(false);
        page = &board.showPage<DpfWidget>("Denoising Prefilter");
        board.refreshStatus();
        board.requestsClear();
    }

    // static because it writes only the board; the tests refresh the page themselves.
    static void boardSet(bool isEnable)
    {
        rest::Dpf().configSet(rest::Dpf::Config{true, 12.5f, 0.125f, 16.0f, -8.0f, 4, 6}).enableSet(isEnable);
    }

    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable Denoising Prefilter"); }
    // real() finds double spin boxes and weight() finds integer ones, each by the label beside
    // them.
    QDoubleSpinBox* real(const QString& label) { return beside<QDoubleSpinBox>(*page, label); }
    QSpinBox* weight(const QString& label) { return beside<QSpinBox>(*page, label); }

    BoardWindow board{{{"Denoising Prefilter"}}};
    DpfWidget* page = nullptr;
};

TEST_F(DpfWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // Every field differs from boardSet's record, including adaptive, and the module goes on.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        rest::Dpf().configSet(rest::Dpf::Config{false, 20.5f, 0.5f, 32.0f, 4.0f, 8, 10}).enableSet(true);
    }));
}

TEST_F(DpfWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    for (bool isEnable : {true, false}) {
        SCOPED_TRACE(isEnable);
        boardSet(isEnable);
        board.requestsClear();
        board.showPage("Denoising Prefilter");
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(page->objectName(), "Denoising Prefilter");
        EXPECT_EQ(enable()->isChecked(), isEnable);
        // The board's 0.125 appears as 0.13 in the two-decimal box.
        EXPECT_DOUBLE_EQ(real("Gradient")->value(), 0.13) << "shown to two decimals";
        EXPECT_DOUBLE_EQ(real("Offset")->value(), -8.0);
        EXPECT_DOUBLE_EQ(real("Minimum Bound")->value(), 16.0);
        EXPECT_DOUBLE_EQ(real("Division Factor")->value(), 12.5);
        EXPECT_EQ(weight("Sigma Green")->value(), 4);
        EXPECT_EQ(weight("Sigma Red/Blue")->value(), 6);
        // Both groups of settings lock while the module is on.
        for (const char* group : {"Strength", "Weight"}) {
            EXPECT_EQ(groupOf(*page, group)->isEnabled(), !isEnable) << group;
        }
        const Led led = ledOf(board);
        EXPECT_EQ(led.tip, isEnable ? "DPF ON" : "DPF OFF");
        EXPECT_EQ(led.isGreen, isEnable);
        EXPECT_EQ(led.isRed, !isEnable);
    }
}

// An edit sends nothing; switching on then sends the record, which differs
// from the board's only in the edited key and in "adaptive" (always
// false), and then the switch.
TEST_F(DpfWidgetTest, AnEditGoesToTheBoardWhenTheModuleIsSwitchedOn)
{
    struct Case {
        const char* label;
        const char* typed;
        const char* key;
        double sent;
    };
    for (const Case& c : {Case{"Gradient", "3.5", "gradient", 3.5}, Case{"Offset", "-128", "offset", -128.0},
                          Case{"Minimum Bound", "20.25", "min", 20.25}, Case{"Division Factor", "64", "div", 64.0},
                          Case{"Sigma Green", "200", "sigma.green", 200}, Case{"Sigma Red/Blue", "1", "sigma.red.blue", 1}}) {
        SCOPED_TRACE(c.label);
        // Resets the board and re-reads for each case, so every case edits the same starting
        // record.
        boardSet(false);
        board.refreshStatus();
        board.requestsClear();
        // The two Sigma rows are QSpinBox, not QDoubleSpinBox, so real() finds nothing for them
        // and the else branch types into weight() instead.
        if (QDoubleSpinBox* pBox = real(c.label)) {
            userType(pBox, c.typed);
        } else {
            userType(weight(c.label), c.typed);
        }
        EXPECT_TRUE(board.requests().empty()) << "an edit alone sends nothing";

        userClick(enable());
        // Switching on sends two requests in order: the record first, then the switch.
        ASSERT_EQ(board.requests().size(), 2u);
        const Json::Value record = board.requests()[0];
        EXPECT_EQ(record["function"].asString(), "rest::Dpf::configSet(...)");
        EXPECT_EQ(record["id"].asInt(), int(rest::Dpf::ConfigSet));
        Json::Value expected = boardKeys();
        // The page sends adaptive as false even though the board held true.
        expected["adaptive"] = false;
        expected[c.key] = c.sent;
        // Compares every key as a double, including the integer sigmas, so 12.5 or -8 sent back
        // unchanged also pass.
        for (const std::string& key : expected.getMemberNames()) {
            EXPECT_DOUBLE_EQ(record[key].asDouble(), expected[key].asDouble()) << key;
        }
        EXPECT_EQ(board.requests()[1]["function"].asString(), "rest::Dpf::enableSet(...)");
        EXPECT_TRUE(board.requests()[1]["enable"].asBool());
        EXPECT_FALSE(groupOf(*page, "Strength")->isEnabled());
        EXPECT_FALSE(groupOf(*page, "Weight")->isEnabled());
    }
}

TEST_F(DpfWidgetTest, SwitchingOffSendsOnlyTheSwitch)
{
    // The module starts on, so this click switches it off.
    boardSet(true);
    board.refreshStatus();
    board.requestsClear();
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Dpf::enableSet(...)");
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    // Switching off unlocks both groups immediately.
    EXPECT_TRUE(groupOf(*page, "Strength")->isEnabled());
    EXPECT_TRUE(groupOf(*page, "Weight")->isEnabled());
}

TEST_F(DpfWidgetTest, FailuresAreReportedAndThePageKeepsItsState)
{
    // A refused record is shown, and the switch still goes out.
    board.boardFails("rest::Dpf::configSet(...)", "record refused");
    board.boardFails("rest::Dpf::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(requestsOf(board, "rest::Dpf::configSet").size(), 1u);
    EXPECT_EQ(requestsOf(board, "rest::Dpf::enableSet").size(), 1u);
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    // After the refused switch the groups stay unlocked, as they were with the module off.
    EXPECT_TRUE(groupOf(*page, "Strength")->isEnabled()) << "the groups stay as they were";

    board.boardRecovers("rest::Dpf::enableSet(...)");
    // With the switch restored, this click unchecks the box. After the clear, the next click
    // switches on again, so the record is sent again and refused.
    userClick(enable());
    board.requestsClear();
    userClick(enable());
    // The record's refusal stays in the status bar even though the switch that followed it
    // succeeded.
    EXPECT_EQ(board.statusText(), "Server: record refused");
    EXPECT_EQ(requestsOf(board, "rest::Dpf::enableSet").size(), 1u);

    board.boardFails("rest::Dpf::configGet(...)", "no prefilter");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no prefilter");
    // The failed read leaves the weight at the 4 read earlier.
    EXPECT_EQ(weight("Sigma Green")->value(), 4);
}

TEST_F(DpfWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "bayer-dpf")));
}

}  // namespace
}  // namespace lumidesk::test
