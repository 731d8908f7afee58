// The "Edge Enhance" page on the simulated board.

#include "sharpen-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "module/ee-widget.h"

#include <rest/ee.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::Ee::Config;

// The board's record: its own on flag, source strength and input format
// (which the page has no control for) and gains a user would not type.
Config boardConfig(bool isAuto)
{
    Config config;
    config.isAuto = isAuto;
    config.config.enabled = true;
    config.config.strength = 100;
    config.config.yUpGain = 2001;
    config.config.yDownGain = 1502;
    config.config.uvGain = 503;
    config.config.edgeGain = 1004;
    config.config.srcStrength = 16;
    config.config.inputDataFormatSelect = VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_YUV;
    return config;
}

void boardSet(bool isEnable, const Config& config)
{
    rest::Ee().configSet(config).enableSet(isEnable);
}

// The two records field by field.
void expectSame(const Config& sent, const Config& expected)
{
    EXPECT_EQ(sent.isAuto, expected.isAuto);
    EXPECT_EQ(bool(sent.config.enabled), bool(expected.config.enabled));
    EXPECT_EQ(sent.config.strength, expected.config.strength);
    EXPECT_EQ(sent.config.yUpGain, expected.config.yUpGain);
    EXPECT_EQ(sent.config.yDownGain, expected.config.yDownGain);
    EXPECT_EQ(sent.config.uvGain, expected.config.uvGain);
    EXPECT_EQ(sent.config.edgeGain, expected.config.edgeGain);
    EXPECT_EQ(sent.config.srcStrength, expected.config.srcStrength);
    EXPECT_EQ(sent.config.inputDataFormatSelect, expected.config.inputDataFormatSelect);
}

class EeWidgetTest : public ::testing::Test {
public:
    EeWidgetTest()
    {
        boardSet(false, boardConfig(false));
        page = &board.showPage<EeWidget>("Edge Enhance");
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* row(const QString& caption) { return sliderRow(*page, caption); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable Edge Enhancement"); }
    QComboBox* mode() { return beside<QComboBox>(*page, "Working Mode"); }
    QPushButton* table() { return controlOf<QPushButton>(*page, "Edit Auto Algorithm Table"); }
    QPushButton* reset() { return controlOf<QPushButton>(*page, "Reset"); }

    // The one request since requestsClear(), a configSet; its record with
    // the mode beside it.
    Config sentConfig()
    {
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Ee::configSet(...)"});
        const Json::Value request = board.requests().at(0);
        EXPECT_EQ(request["id"].asInt(), int(rest::Ee::ConfigSet));
        EXPECT_FALSE(request.isMember("generation"));
        Config config;
        config.isAuto = request["auto"].asBool();
        config.config = recordOf<FotrixEeConfig_t>(request);
        return config;
    }

    BoardWindow board{{{"Edge Enhance"}}};
    EeWidget* page = nullptr;
};

const char* const Rows[] = {"Edge Gain", "Strength", "UV Gain", "Y Gain Down", "Y Gain Up"};

// The board's state, mode and gains reach the page with its lock and LED;
// nothing goes back.
TEST_F(EeWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    struct Case {
        bool isEnable;
        bool isAuto;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "on " << c.isEnable << ", auto " << c.isAuto);
        boardSet(c.isEnable, boardConfig(c.isAuto));
        board.requestsClear();
        board.showPage("Edge Enhance");
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(page->objectName(), "Edge Enhance");
        expectReadShown(board, AutoPageControls(*page, {std::begin(Rows), std::end(Rows)}), c.isEnable, c.isAuto,
                        "EE");
        EXPECT_DOUBLE_EQ(row("Edge Gain")->value(), 1004);
        EXPECT_DOUBLE_EQ(row("Strength")->value(), 100);
        EXPECT_DOUBLE_EQ(row("UV Gain")->value(), 503);
        EXPECT_DOUBLE_EQ(row("Y Gain Down")->value(), 1502);
        EXPECT_DOUBLE_EQ(row("Y Gain Up")->value(), 2001);
    }
}

using RowEdit = lumidesk::test::RowEdit<Config>;

class EeRowEdit : public EeWidgetTest, public ::testing::WithParamInterface<RowEdit> {};

// One typed value sends one record: that field truncated toward zero, the
// mode, and every other field as the board gave it (its on flag, source
// strength and input format too).
TEST_P(EeRowEdit, SendsTheBoardsRecordWithThatFieldChanged)
{
    userType(row(GetParam().caption), GetParam().typed);
    Config expected = boardConfig(false);
    GetParam().change(expected);
    expectSame(sentConfig(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EeRowEdit,
    ::testing::Values(RowEdit{"Edge Gain", "65535", [](Config& c) { c.config.edgeGain = 65535; }},
                      RowEdit{"Strength", "128", [](Config& c) { c.config.strength = 128; }},
                      RowEdit{"Strength", "7.9", [](Config& c) { c.config.strength = 7; }},
                      RowEdit{"UV Gain", "0", [](Config& c) { c.config.uvGain = 0; }},
                      RowEdit{"Y Gain Down", "300", [](Config& c) { c.config.yDownGain = 300; }},
                      RowEdit{"Y Gain Up", "40000", [](Config& c) { c.config.yUpGain = 40000; }}));

TEST_F(EeWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        Config config = boardConfig(true);
        config.config.strength = 50;
        config.config.yUpGain = 3001;
        config.config.yDownGain = 2502;
        config.config.uvGain = 703;
        config.config.edgeGain = 2004;
        config.config.srcStrength = 8;
        config.config.inputDataFormatSelect = VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_RGB;
        boardSet(true, config);
    }));
}

TEST_F(EeWidgetTest, ASlidRowSendsItsWholeValue)
{
    userSlide(row("Y Gain Up"));
    const double shown = row("Y Gain Up")->value();
    EXPECT_NE(shown, 2001);
    Config expected = boardConfig(false);
    expected.config.yUpGain = uint16_t(shown);
    expectSame(sentConfig(), expected);
}

// A strength beyond the row's range shows at its end and goes back
// unchanged while the user edits another row.
TEST_F(EeWidgetTest, AValueTheRowCannotShowGoesBackAsTheBoardGaveIt)
{
    Config config = boardConfig(false);
    config.config.strength = 200;
    boardSet(false, config);
    board.refreshStatus();
    EXPECT_DOUBLE_EQ(row("Strength")->value(), 128);
    board.requestsClear();
    userType(row("UV Gain"), "77");
    config.config.uvGain = 77;
    expectSame(sentConfig(), config);
}

// The mode box sends the record at once with the new mode, and the rows
// follow: locked in Auto, with the table button shown.
TEST_F(EeWidgetTest, ChoosingAModeSendsItAndLocksTheRowsInAuto)
{
    userChoose(mode(), "Auto");
    expectSame(sentConfig(), boardConfig(true));
    EXPECT_TRUE(table()->isVisible());
    for (const char* caption : Rows) {
        EXPECT_FALSE(row(caption)->isEnabled()) << caption;
    }

    board.requestsClear();
    userChoose(mode(), "Manual");
    expectSame(sentConfig(), boardConfig(false));
    EXPECT_FALSE(table()->isVisible());
    EXPECT_TRUE(row("Strength")->isEnabled());
}

// Switching on locks everything but the box, the rows too, until the next
// read opens the rows again in Manual mode.
TEST_F(EeWidgetTest, TheEnableBoxSwitchesTheModuleAndLocksThePage)
{
    userClick(enable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Ee::enableSet(...)"});
    EXPECT_EQ(board.requests()[0]["id"].asInt(), int(rest::Ee::EnableSet));
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    for (QWidget* pControl : std::initializer_list<QWidget*>{row("Strength"), reset(), mode()}) {
        EXPECT_FALSE(pControl->isEnabled());
    }

    board.requestsClear();
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    EXPECT_TRUE(row("Strength")->isEnabled()) << "a read opens the rows in Manual mode";
    EXPECT_FALSE(reset()->isEnabled());
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_EQ(ledOf(board).tip, "EE ON");

    board.requestsClear();
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(reset()->isEnabled());
    EXPECT_TRUE(mode()->isEnabled());
}

TEST_F(EeWidgetTest, ResetAsksTheBoardAndShowsItsValues)
{
    expectResetThenRead(board, reset(), "rest::Ee", "rest::Ee::reset()");
    const Json::Value request = requestsOf(board, "rest::Ee::reset").at(0);
    EXPECT_EQ(request["id"].asInt(), int(rest::Ee::Reset));
    EXPECT_EQ(request.size(), 2u) << "function and id only";
    EXPECT_DOUBLE_EQ(row("Edge Gain")->value(), 1000) << "the board's own gain after a reset";
}

// Edit Auto Algorithm Table reads the table and sends the edited one only
// when the user applies it.
TEST_F(EeWidgetTest, TheTableEditorSendsOnlyWhenApplied)
{
    userChoose(mode(), "Auto");
    expectTableSentOnlyOnApply<rest::Ee>(board, table(), "rest::Ee", NoGeneration);
}

// A board that fails, or answers with a record of the wrong size: its text
// in the status bar, and the page as it was.
TEST_F(EeWidgetTest, AFailingReadIsShownAndChangesNothing)
{
    for (const ReadFailure& c : readFailures("rest::Ee", 8)) {
        SCOPED_TRACE(c.name);
        Config changed = boardConfig(true);
        changed.config.strength = 3;
        boardSet(true, changed);
        c.spoil(board);
        board.requestsClear();
        board.refreshStatus();
        EXPECT_EQ(board.statusText(), c.text);
        EXPECT_TRUE(onlyReads(board));
        EXPECT_FALSE(enable()->isChecked());
        EXPECT_EQ(mode()->currentText(), "Manual");
        EXPECT_DOUBLE_EQ(row("Strength")->value(), 100);
        EXPECT_TRUE(reset()->isEnabled()) << "the lock stays as it was";
        EXPECT_EQ(ledOf(board).tip, QString()) << "only the framework's grey LED of the read";
        readsRecover(board, "rest::Ee");
        boardSet(false, boardConfig(false));
    }

    // The last good read stays the record an edit starts from.
    board.refreshStatus();
    board.requestsClear();
    userType(row("Y Gain Down"), "9");
    Config expected = boardConfig(false);
    expected.config.yDownGain = 9;
    expectSame(sentConfig(), expected);
}

TEST_F(EeWidgetTest, AFailingEditIsShownAndKeepsTheUsersValue)
{
    board.boardFails("rest::Ee::configSet(...)", "gain refused");
    userType(row("Edge Gain"), "12");
    EXPECT_EQ(board.statusText(), "Server: gain refused");
    EXPECT_DOUBLE_EQ(row("Edge Gain")->value(), 12);

    board.boardFails("rest::Ee::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    EXPECT_TRUE(row("Strength")->isEnabled()) << "a refused switch locks nothing";
}

// Before the page has read the board once, an edit would send zeros for
// everything it has no control for: it sends nothing and says so.
TEST(EeWidgetFirstRead, AnEditBeforeAnyReadSendsNothing)
{
    BoardWindow::Options options;
    options.pages = {{"Edge Enhance"}};
    options.isShown = false;
    BoardWindow board(options);
    board.boardFails("rest::Ee::configGet(...)", "not ready");
    board.window().show();
    auto& page = board.showPage<EeWidget>("Edge Enhance");
    EXPECT_FALSE(requestsOf(board, "rest::Ee::configGet").empty());
    board.boardRecovers("rest::Ee::configGet(...)");

    userChoose(beside<QComboBox>(page, "Working Mode"), "Manual");
    board.requestsClear();
    userType(sliderRow(page, "Edge Gain"), "5");
    EXPECT_TRUE(board.requests().empty()) << testing::PrintToString(board.functions());
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent")) << board.statusText().toStdString();

    // The board's own record runs in Auto mode.
    board.refreshStatus();
    board.requestsClear();
    userChoose(beside<QComboBox>(page, "Working Mode"), "Manual");
    EXPECT_EQ(requestsOf(board, "rest::Ee::configSet").size(), 1u) << "after a read the edit goes out";
}

TEST_F(EeWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "sharpen-ee")));
    // Auto mode: the table button shows and the rows are locked.
    boardSet(false, boardConfig(true));
    board.refreshStatus();
    EXPECT_TRUE(showsContent(shootSmallest(board, "sharpen-ee-auto")));
}

}  // namespace
}  // namespace lumidesk::test
