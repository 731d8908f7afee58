// The "Filter" page on the simulated board.

#include "sharpen-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "module/filter-widget.h"

#include <rest/filter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace lumidesk::test {
namespace {

using Config = rest::Filter::Config;

// Manual mode with denoise 4, sharpen 6, chrV 2 and chrH 1, in the order configOf builds it. The
// fixture writes it with the module off, and every edit test derives its expected record from it.
const Config BoardConfig{false, 4, 6, 2, 1};

// Writes the record first and the on flag second. Tests call it before refreshStatus, so the page
// only sees the new state on its next read.
void boardSet(bool isEnable, const Config& config)
{
    rest::Filter().configSet(config).enableSet(isEnable);
}

// Takes the record by value, so BoardConfig itself never changes and only isAuto differs in the
// copy.
Config withMode(Config config, bool isAuto)
{
    config.isAuto = isAuto;
    return config;
}

// The record a configSet request carries under its five keys.
Config configOf(const Json::Value& request)
{
    return Config{request["auto"].asBool(), request["denoise"].asInt(), request["sharpen"].asInt(),
                  request["chrV"].asInt(), request["chrH"].asInt()};
}

// Compares field by field, so a failure names the field that differs rather than the whole record.
void expectSame(const Config& sent, const Config& expected)
{
    EXPECT_EQ(sent.isAuto, expected.isAuto);
    EXPECT_EQ(sent.denoise, expected.denoise);
    EXPECT_EQ(sent.sharpen, expected.sharpen);
    EXPECT_EQ(sent.chrV, expected.chrV);
    EXPECT_EQ(sent.chrH, expected.chrH);
}

// Captions of the four slider rows. They are handed to AutoPageControls and looped over to check
// that Auto mode locks each of them.
const char* const Rows[] = {"Filter Denoising", "Filter Sharpening", "Filter V Mode", "Filter H Mode"};

class FilterWidgetTest : public ::testing::Test {
public:
    FilterWidgetTest()
    {
        // The board gets a known record before the page exists, so the page's first read finds
        // BoardConfig with the module off.
        boardSet(false, BoardConfig);
        page = &board.showPage<FilterWidget>("Filter");
        // A read here gives the page the record that later edits start from.
        board.refreshStatus();
        // Drops the reads of set-up, so sentConfig and onlyReads see only what the test itself
        // causes.
        board.requestsClear();
    }

    SliderSpinWidget* row(const QString& caption) { return sliderRow(*page, caption); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable Filter"); }
    QComboBox* mode() { return beside<QComboBox>(*page, "Working Mode"); }
    QPushButton* table() { return controlOf<QPushButton>(*page, "Edit Auto Algorithm Table"); }
    QPushButton* reset() { return controlOf<QPushButton>(*page, "Reset"); }
    // The page's poll timer; tests check whether it runs and its interval.
    QTimer* poll() { return pageTimer(*page); }

    // The one request since requestsClear(), a configSet; its record.
    Config sentConfig()
    {
        // Exactly one call is allowed, so an extra read or enableSet alongside the configSet fails
        // here.
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Filter::configSet(...)"});
        const Json::Value request = board.requests().at(0);
        EXPECT_EQ(request["id"].asInt(), int(rest::Filter::ConfigSet));
        // A Filter record carries no generation key, which matches the NoGeneration the table
        // editor test passes.
        EXPECT_FALSE(request.isMember("generation"));
        return configOf(request);
    }

    // The record of the board's latest configGet reply.
    Config lastRead() const { return configOf(board.lastReply("rest::Filter::configGet(...)")); }

    // The rows show `config`.
    void expectShown(const Config& config)
    {
        EXPECT_DOUBLE_EQ(row("Filter Denoising")->value(), config.denoise);
        EXPECT_DOUBLE_EQ(row("Filter Sharpening")->value(), config.sharpen);
        EXPECT_DOUBLE_EQ(row("Filter V Mode")->value(), config.chrV);
        EXPECT_DOUBLE_EQ(row("Filter H Mode")->value(), config.chrH);
    }

    // The chip also names a page without a poll, to hide this one.
    BoardWindow board{{{"Filter"}, {"Demosaicing"}}};
    // Set by the constructor to the page showPage returned; null only before that.
    FilterWidget* page = nullptr;
};

// The board's state, mode and levels reach the page with its lock, LED and
// poll; nothing goes back.
TEST_F(FilterWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    struct Case {
        bool isEnable;
        bool isAuto;
    };
    // All four on/auto combinations, each starting from a fresh board state and a fresh read.
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "on " << c.isEnable << ", auto " << c.isAuto);
        boardSet(c.isEnable, withMode(BoardConfig, c.isAuto));
        board.requestsClear();
        board.showPage("Filter");
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(page->objectName(), "Filter");
        expectReadShown(board, AutoPageControls(*page, {std::begin(Rows), std::end(Rows)}), c.isEnable, c.isAuto,
                        "Filter");
        // In Auto mode the board's algorithm picks the levels.
        expectShown(lastRead());
        // Only in Manual mode must the read equal BoardConfig; in Auto mode the board may have
        // moved the levels.
        if (!c.isAuto) {
            expectSame(lastRead(), BoardConfig);
        }
        // Running needs both conditions: on and Auto, which is true only for the last case.
        EXPECT_EQ(poll()->isActive(), c.isEnable && c.isAuto) << "the poll runs while on in Auto mode";
        // Interval is in milliseconds and is checked even while the timer is stopped.
        EXPECT_EQ(poll()->interval(), 1000);
    }
}

using RowEdit = lumidesk::test::RowEdit<Config>;

// Each parameter gives a row caption, the text typed into it, and the change that text makes to
// BoardConfig.
class FilterRowEdit : public FilterWidgetTest, public ::testing::WithParamInterface<RowEdit> {};

// One typed value sends one record with that level changed, a whole number.
TEST_P(FilterRowEdit, SendsTheRecordWithThatLevelChanged)
{
    userType(row(GetParam().caption), GetParam().typed);
    Config expected = BoardConfig;
    GetParam().change(expected);
    expectSame(sentConfig(), expected);
}

// "2.7" for Filter H Mode expects chrH 2, so the value is truncated toward zero, not rounded to 3;
// "0" and "10" test both ends of a row.
INSTANTIATE_TEST_SUITE_P(Rows, FilterRowEdit,
                         ::testing::Values(RowEdit{"Filter Denoising", "10", [](Config& c) { c.denoise = 10; }},
                                           RowEdit{"Filter Sharpening", "0", [](Config& c) { c.sharpen = 0; }},
                                           RowEdit{"Filter V Mode", "3", [](Config& c) { c.chrV = 3; }},
                                           RowEdit{"Filter H Mode", "2.7", [](Config& c) { c.chrH = 2; }}));

// The board's answer to a configuration read in Auto mode, pinned: its auto
// algorithm moves the levels on every read.
void boardAnswersAuto(BoardWindow& board, const Config& config)
{
    // The five keys are the ones configOf reads back, so the pinned reply decodes to exactly
    // `config`.
    Json::Value jReply = replySuccess();
    jReply["auto"] = config.isAuto;
    jReply["denoise"] = config.denoise;
    jReply["sharpen"] = config.sharpen;
    jReply["chrV"] = config.chrV;
    jReply["chrH"] = config.chrH;
    // Every configGet from now on returns this record instead of levels moved by the board's
    // algorithm, so two reads compare equal.
    board.boardReplies("rest::Filter::configGet(...)", jReply);
}

TEST_F(FilterWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        // Switching on and pinning an Auto reply makes the next read change the box, the mode and
        // every row at once.
        rest::Filter().enableSet(true);
        boardAnswersAuto(board, Config{true, 8, 9, 3, 0});
    }));
}

TEST_F(FilterWidgetTest, APollThatChangesTheRowsSendsNothingBack)
{
    // The poll runs while the module is on in Auto mode.
    rest::Filter().enableSet(true);
    // Module on plus an Auto reply, then a read, is what starts the poll this test needs.
    boardAnswersAuto(board, Config{true, 2, 7, 1, 1});
    board.refreshStatus();
    ASSERT_TRUE(poll()->isActive());
    // The poll tick does the read here. The box and mode are kept, since both pinned records are
    // on and Auto, and only the rows may change.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] { boardAnswersAuto(board, Config{true, 8, 9, 3, 0}); },
                                         ReadCheck().readingBy(pollTick(*page)).keeping({"Enable Filter", "Working Mode"})));
}

TEST_F(FilterWidgetTest, ASlidRowSendsAWholeNumber)
{
    userSlide(row("Filter Sharpening"));
    const double shown = row("Filter Sharpening")->value();
    EXPECT_EQ(shown, int(shown));
    // Guards that the slide really moved the value away from BoardConfig's sharpen of 6.
    EXPECT_NE(shown, 6);
    Config expected = BoardConfig;
    expected.sharpen = int(shown);
    expectSame(sentConfig(), expected);
}

// A level beyond the row's range shows at its end and goes back unchanged
// while the user edits another row.
TEST_F(FilterWidgetTest, ALevelTheRowCannotShowGoesBackAsTheBoardGaveIt)
{
    Config config = BoardConfig;
    config.denoise = 12;
    boardSet(false, config);
    board.refreshStatus();
    // Denoise 12 shows as 10, the row's upper end.
    EXPECT_DOUBLE_EQ(row("Filter Denoising")->value(), 10);
    board.requestsClear();
    userType(row("Filter V Mode"), "0");
    config.chrV = 0;
    // The sent record still holds denoise 12, not the 10 on screen: the edit starts from the
    // board's record, not from the rows.
    expectSame(sentConfig(), config);
}

TEST_F(FilterWidgetTest, ChoosingAModeSendsItAndLocksTheRowsInAuto)
{
    userChoose(mode(), "Auto");
    expectSame(sentConfig(), withMode(BoardConfig, true));
    EXPECT_TRUE(table()->isVisible());
    for (const char* caption : Rows) {
        EXPECT_FALSE(row(caption)->isEnabled()) << caption;
    }
    // The fixture left the module off, so Auto alone does not start the poll.
    EXPECT_FALSE(poll()->isActive()) << "no poll while the module is off";

    board.requestsClear();
    userChoose(mode(), "Manual");
    expectSame(sentConfig(), BoardConfig);
    EXPECT_FALSE(table()->isVisible());
    EXPECT_TRUE(row("Filter V Mode")->isEnabled());
}

// Switching on in Auto mode starts the poll at once, in Manual mode not;
// switching off stops it. The page is not re-read.
TEST_F(FilterWidgetTest, TheEnableBoxSwitchesTheModuleAndThePoll)
{
    userClick(enable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Filter::enableSet(...)"});
    EXPECT_EQ(board.requests()[0]["id"].asInt(), int(rest::Filter::EnableSet));
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(poll()->isActive()) << "Manual mode: no poll";
    for (QWidget* pControl : std::initializer_list<QWidget*>{row("Filter Denoising"), reset(), mode()}) {
        EXPECT_FALSE(pControl->isEnabled()) << "locked until the next read";
    }
    // After the read the rows open, but the mode box stays locked while the module is on.
    board.refreshStatus();
    EXPECT_TRUE(row("Filter Denoising")->isEnabled()) << "a read opens the rows in Manual mode";
    EXPECT_FALSE(mode()->isEnabled());

    // Module off in Auto mode, so the next click switches on in Auto.
    boardSet(false, withMode(BoardConfig, true));
    board.refreshStatus();
    board.requestsClear();
    userClick(enable());
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Filter::enableSet(...)"});
    // No read happened between the click and this check; the switch alone starts the poll.
    EXPECT_TRUE(poll()->isActive()) << "Auto mode: the poll starts at once";
    EXPECT_TRUE(table()->isVisible());
    EXPECT_FALSE(row("Filter Denoising")->isEnabled());

    board.requestsClear();
    // A third click switches off. The mode box opens again, while Auto still locks the rows.
    userClick(enable());
    EXPECT_FALSE(board.requests().at(0)["enable"].asBool());
    EXPECT_FALSE(poll()->isActive());
    EXPECT_TRUE(mode()->isEnabled());
    EXPECT_FALSE(row("Filter Denoising")->isEnabled()) << "Auto mode keeps the rows locked";
}

// While on in Auto mode each tick re-reads the board, and the locked rows
// follow the levels its algorithm picks as the scene changes; a failing
// tick is shown and the poll goes on; a read that finds Manual mode stops
// it.
TEST_F(FilterWidgetTest, ThePollFollowsTheBoardsAutoAlgorithm)
{
    boardSet(true, withMode(BoardConfig, true));
    board.refreshStatus();
    ASSERT_TRUE(poll()->isActive());

    // Collects the denoising shown after each of four ticks. Nothing is pinned here, so more than
    // one value proves the rows follow the board.
    std::set<double> denoising;
    for (int i = 0; i < 4; ++i) {
        board.requestsClear();
        tick(poll());
        // Each tick reads the on flag, then the configuration, and writes nothing.
        EXPECT_EQ(board.functions(),
                  (std::vector<std::string>{"rest::Filter::enableGet(...)", "rest::Filter::configGet(...)"}));
        expectShown(lastRead());
        EXPECT_FALSE(row("Filter Denoising")->isEnabled());
        denoising.insert(row("Filter Denoising")->value());
    }
    EXPECT_GT(denoising.size(), 1u) << "the rows move with the board's levels";

    // The rows shown before the failing tick, which must stay on screen after it.
    const Config shown = lastRead();
    board.boardFails("rest::Filter::configGet(...)", "busy");
    tick(poll());
    EXPECT_EQ(board.statusText(), "Server: busy");
    EXPECT_TRUE(poll()->isActive()) << "the poll goes on";
    expectShown(shown);
    board.boardRecovers("rest::Filter::configGet(...)");

    const Config manual{false, 9, 1, 3, 0};
    // Written straight to the board, bypassing the page, so only the next tick can find Manual
    // mode.
    rest::Filter().configSet(manual);
    tick(poll());
    EXPECT_FALSE(poll()->isActive()) << "Manual mode: the poll stops";
    EXPECT_TRUE(row("Filter Denoising")->isEnabled());
    // That tick stops the poll, opens the rows and shows 9, 1, 3, 0.
    expectShown(manual);
}

TEST_F(FilterWidgetTest, HidingThePageStopsThePollAndShowingStartsIt)
{
    boardSet(true, withMode(BoardConfig, true));
    board.refreshStatus();
    ASSERT_TRUE(poll()->isActive());
    // The second page the fixture names, used only to hide this one.
    board.showPage("Demosaicing");
    EXPECT_FALSE(poll()->isActive());
    board.showPage("Filter");
    EXPECT_TRUE(poll()->isActive());

    boardSet(false, withMode(BoardConfig, true));
    board.refreshStatus();
    EXPECT_FALSE(poll()->isActive()) << "a read that finds the module off stops it";
}

TEST_F(FilterWidgetTest, ResetAsksTheBoardAndShowsItsValues)
{
    expectResetThenRead(board, reset(), "rest::Filter", "rest::Filter::reset()");
    const Json::Value request = requestsOf(board, "rest::Filter::reset").at(0);
    EXPECT_EQ(request["id"].asInt(), int(rest::Filter::Reset));
    EXPECT_EQ(request.size(), 2u) << "function and id only";
    // Shows that the read after the reset reached the page, since the board's mode differs from
    // the fixture's Manual.
    EXPECT_EQ(mode()->currentText(), "Auto") << "the board's own mode after a reset";
}

TEST_F(FilterWidgetTest, TheTableEditorSendsOnlyWhenApplied)
{
    // The table button is visible only in Auto mode, so the mode is chosen first.
    userChoose(mode(), "Auto");
    expectTableSentOnlyOnApply<rest::Filter>(board, table(), "rest::Filter", NoGeneration);
}

// A board that fails, or answers a level that is no number: its text in
// the status bar, and the page, its lock, LED and poll as they were.
TEST_F(FilterWidgetTest, AFailingReadIsShownAndChangesNothing)
{
    std::vector<ReadFailure> failures = readFailures("rest::Filter");
    Json::Value jWrongType;
    jWrongType["auto"] = true;
    jWrongType["denoise"] = "much";
    // The text is left empty because this case has no fixed status message to match.
    failures.push_back({"level no number",
                        [jWrongType](BoardWindow& b) {
                            b.boardReplies("rest::Filter::configGet(...)", replySuccess(jWrongType));
                        },
                        QString()});
    for (const ReadFailure& c : failures) {
        SCOPED_TRACE(c.name);
        // On and Auto with levels of 1, so any leak of the spoiled read would show on the page.
        boardSet(true, Config{true, 1, 1, 1, 1});
        c.spoil(board);
        board.requestsClear();
        board.refreshStatus();
        // An empty expected text only demands that the status bar says something other than the
        // pending-request message.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(board.statusText(), c.text);
        } else {
            EXPECT_NE(board.statusText(), "Request update...");
            EXPECT_FALSE(board.statusText().isEmpty());
        }
        EXPECT_TRUE(onlyReads(board));
        EXPECT_FALSE(enable()->isChecked());
        EXPECT_EQ(mode()->currentText(), "Manual");
        // The page still shows what the fixture's read gave it.
        expectShown(BoardConfig);
        EXPECT_TRUE(reset()->isEnabled()) << "the lock stays as it was";
        EXPECT_FALSE(poll()->isActive());
        // Undoes the spoiling and puts BoardConfig back, so the next case starts from what the
        // page shows.
        readsRecover(board, "rest::Filter");
        boardSet(false, BoardConfig);
    }
}

TEST_F(FilterWidgetTest, AFailingEditIsShownAndKeepsTheUsersValue)
{
    board.boardFails("rest::Filter::configSet(...)", "level refused");
    userType(row("Filter Denoising"), "8");
    // The board's refusal text reaches the status bar behind a "Server: " prefix.
    EXPECT_EQ(board.statusText(), "Server: level refused");
    // The row keeps the user's 8, not the board's 4.
    EXPECT_DOUBLE_EQ(row("Filter Denoising")->value(), 8);

    board.boardFails("rest::Filter::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    EXPECT_TRUE(row("Filter Denoising")->isEnabled()) << "a refused switch locks nothing";
}

TEST_F(FilterWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "sharpen-filter")));
    // On in Auto mode: everything but the box locked, the levels the board's.
    boardSet(true, withMode(BoardConfig, true));
    // A read is needed for the page to show the on, Auto state before the second shot.
    board.refreshStatus();
    EXPECT_TRUE(showsContent(shootSmallest(board, "sharpen-filter-auto")));
}

}  // namespace
}  // namespace lumidesk::test
