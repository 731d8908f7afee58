// The "3D Noise Reduction" page (generation 1) on the simulated board.

#include "nr3d-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "module/dnr3-widget.h"

#include <rest/dnr3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace lumidesk::test {
namespace {

using Config = rest::Dnr3::Config;

// The board's record: a level finer than the whole numbers the Level row
// shows, and bytes past the generation-1 record that no control shows.
Config boardRecord(bool isAuto)
{
    Config config;
    // Zeroing the whole record first gives every byte not set below a known value, including the
    // union's bytes past the generation-1 fields, so a record the page sends back can be compared
    // with this one field by field.
    std::memset(&config, 0, sizeof config);
    // This field lies in the v3_2 view of the shared storage, past the generation-1 fields; no
    // control shows it, so it reaches the board again only if the page sends back the bytes it
    // read.
    config.v3_2.tnr.lumaPixelValShift = 9;
    config.v1.isAuto = isAuto;
    // The Level row shows 43 for this value, so an edit of any other field must still send 42.6
    // and not the rounded 43.
    config.v1.autoLevel = 42.6;
    config.v1.strength = 77;
    config.v1.motionFactor = 100000;
    config.v1.deltaFactor = 512;
    return config;
}

// Compares the five generation-1 fields the page controls, plus one byte of the union's tail.
// isAuto is compared as a bool, so any non-zero value counts as Auto. autoLevel is compared
// exactly, so a sent 43 in place of a read 42.6 fails.
void expectRecord(const Config& sent, const Config& expected)
{
    EXPECT_EQ(bool(sent.v1.isAuto), bool(expected.v1.isAuto));
    EXPECT_EQ(sent.v1.autoLevel, expected.v1.autoLevel);
    EXPECT_EQ(sent.v1.strength, expected.v1.strength);
    EXPECT_EQ(sent.v1.motionFactor, expected.v1.motionFactor);
    EXPECT_EQ(sent.v1.deltaFactor, expected.v1.deltaFactor);
    EXPECT_EQ(sent.v3_2.tnr.lumaPixelValShift, expected.v3_2.tnr.lumaPixelValShift) << "the union's tail as read";
}

// The fixture leaves the board with the module off in Manual mode and the page shown and read. It
// then clears the request log, so each test counts only the requests that its own actions cause.
class Dnr3WidgetTest : public ::testing::Test {
public:
    Dnr3WidgetTest()
    {
        // page is still null here, so boardSet only writes the board and skips the re-read.
        boardSet(false, false);
        page = &board.showPage<Dnr3Widget>("3D Noise Reduction");
        board.refreshStatus();
        board.requestsClear();
    }

    // The board's module in that state; the page re-read.
    void boardSet(bool isEnable, bool isAuto)
    {
        // Writes the record and the switch straight to the simulated board as generation V1,
        // without going through the page.
        rest::Dnr3().configSet(boardRecord(isAuto), rest::Dnr3::V1).enableSet(isEnable, rest::Dnr3::V1);
        // Re-reads only once a page exists, so the constructor's first call leaves the reading to
        // its own refreshStatus.
        if (page) {
            board.refreshStatus();
        }
        // Drops the re-read's requests, so the next edit's request is the only one in the log.
        board.requestsClear();
    }

    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable 3D Noise Reduction"); }
    // findChild returns a single QComboBox, which these tests treat as the Working Mode box.
    QComboBox* mode() { return page->findChild<QComboBox*>(); }
    SliderSpinWidget* row(const char* text) { return sliderRow(*page, text); }
    QAbstractButton* tableButton() { return buttonOf(*page, "Edit Auto Algorithm Table"); }
    // The record of the board's latest reply to a read.
    Config lastRead() const { return recordOf<Config>(board.lastReply("rest::Dnr3::configGet(...)")); }

    // The second page gives the tests somewhere to switch to, so the 3D Noise Reduction page can
    // be hidden and then shown again.
    BoardWindow board{{{"3D Noise Reduction"}, {"Green Equilibrate"}}};
    Dnr3Widget* page = nullptr;
};

TEST_F(Dnr3WidgetTest, ShowingFillsThePageAndSendsNothing)
{
    struct Case {
        bool isEnable;
        bool isAuto;
    };
    // All four combinations of module on/off and Auto/Manual, because the locks, the LED and the
    // timer each depend on a different part of this state.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "enable " << c.isEnable << ", auto " << c.isAuto);
        // Writes the board directly rather than through boardSet, so the page does not re-read
        // before it is hidden.
        rest::Dnr3().configSet(boardRecord(c.isAuto), rest::Dnr3::V1).enableSet(c.isEnable, rest::Dnr3::V1);
        // Showing the other page first and clearing the log makes the re-show below issue a fresh
        // read, and only that read's requests are checked.
        board.showPage("Green Equilibrate");
        board.requestsClear();
        board.showPage("3D Noise Reduction");
        EXPECT_TRUE(onlyReads(board));
        for (const Json::Value& request : requestsOf(board, "rest::Dnr3")) {
            // Every Dnr3 request made by showing the page carries generation 0.
            EXPECT_EQ(request["generation"].asInt(), 0);
        }
        EXPECT_EQ(page->objectName(), "3D Noise Reduction");
        EXPECT_EQ(enable()->isChecked(), c.isEnable);
        EXPECT_EQ(mode()->currentText(), c.isAuto ? "Auto" : "Manual");
        // In Auto mode the board reports what its algorithm uses.
        const Config read = c.isAuto ? lastRead() : boardRecord(false);
        // In Manual mode the rows hold boardRecord's own values. In Auto mode they hold whatever
        // the board replied with, which is why the expected values come from lastRead().
        EXPECT_EQ(row("Strength")->value(), read.v1.strength);
        EXPECT_EQ(row("Motion Factor")->value(), read.v1.motionFactor);
        EXPECT_EQ(row("Delta Factor")->value(), read.v1.deltaFactor);
        // 42.6 is shown as 43, so the row rounds the level to the nearest whole number instead of
        // truncating it to 42.
        EXPECT_EQ(row("Level")->value(), 43) << "shown whole";
        // The Level row and the table button appear only in Auto mode.
        EXPECT_EQ(row("Level")->isVisible(), c.isAuto);
        EXPECT_EQ(tableButton()->isVisible(), c.isAuto);
        // The lock: the rows follow the mode alone, the rest the module.
        EXPECT_EQ(row("Strength")->isEnabled(), !c.isAuto);
        // Working Mode and Reset lock while the module is on, whatever the mode. The Level row and
        // the enable box stay usable in all four cases.
        EXPECT_EQ(mode()->isEnabled(), !c.isEnable);
        EXPECT_EQ(buttonOf(*page, "Reset")->isEnabled(), !c.isEnable);
        EXPECT_TRUE(row("Level")->isEnabled());
        EXPECT_TRUE(enable()->isEnabled());
        const Led led = ledOf(board);
        EXPECT_EQ(led.tip, c.isEnable ? "3DNR ON" : "3DNR OFF");
        EXPECT_EQ(led.isGreen, c.isEnable);
        EXPECT_EQ(led.isRed, !c.isEnable);
        // Polling runs in only one of the four cases: module on and Auto mode.
        EXPECT_EQ(pageTimer(*page)->isActive(), c.isEnable && c.isAuto) << "polls in Auto while on";
    }
}

// One edit of each kind of control sends one record: the board's record
// with the edited field changed, and nothing else re-rounded.
// A record in Auto mode unlike boardRecord() in every value the page shows.
Config autoRecord(int level)
{
    // Starting from boardRecord(true) keeps the tail byte and Auto mode. For level 70 the shown
    // values become 70, 71, 70000 and 72, each one different from 42.6, 77, 100000 and 512.
    Config config = boardRecord(true);
    config.v1.autoLevel = level;
    config.v1.strength = level + 1;
    config.v1.motionFactor = 1000 * level;
    config.v1.deltaFactor = level + 2;
    return config;
}

TEST_F(Dnr3WidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The lambda moves every control's board value at once. The check then requires that the read
    // which follows changes the screen and sends no write.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        rest::Dnr3().configSet(autoRecord(70), rest::Dnr3::V1).enableSet(true, rest::Dnr3::V1);
        // Fixes the record the board's reads reply with. In Auto mode the reply would otherwise
        // carry the values the board's algorithm uses, not the ones just written.
        dnr3ReadsAnswer(board, autoRecord(70));
    }));
}

TEST_F(Dnr3WidgetTest, APollThatChangesTheRowsSendsNothingBack)
{
    // The poll runs while the module is on in Auto mode.
    rest::Dnr3().configSet(autoRecord(70), rest::Dnr3::V1).enableSet(true, rest::Dnr3::V1);
    // The next read sees the module on in Auto mode, which starts the page timer; the ASSERT stops
    // the test if it did not start, since everything after depends on a running poll.
    dnr3ReadsAnswer(board, autoRecord(70));
    board.refreshStatus();
    ASSERT_TRUE(pageTimer(*page)->isActive());
    // A poll tick does the reading here, not a refresh. The tick answers autoRecord(80), and the
    // enable box and Working Mode keep their state because both records have the module on in Auto
    // mode.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] { dnr3ReadsAnswer(board, autoRecord(80)); },
                                         ReadCheck().readingBy(pollTick(*page)).keeping({"Enable 3D Noise Reduction", "Working Mode"})));
}

TEST_F(Dnr3WidgetTest, EachEditSendsTheReadRecordWithOneFieldChanged)
{
    struct Case {
        const char* control;
        bool isAuto;
        std::function<void(Dnr3WidgetTest&)> edit;
        std::function<void(Config&)> change;
    };
    // For the slid row, -1 is a marker: a slider step's landing value is not known in advance, so
    // the expected value is taken from what was sent.
    const Case cases[] = {
        {"Strength typed", false, [](Dnr3WidgetTest& t) { userType(t.row("Strength"), "128"); },
         [](Config& c) { c.v1.strength = 128; }},
        {"Motion Factor typed", false, [](Dnr3WidgetTest& t) { userType(t.row("Motion Factor"), "99999"); },
         [](Config& c) { c.v1.motionFactor = 99999; }},
        {"Delta Factor slid", false, [](Dnr3WidgetTest& t) { userSlide(t.row("Delta Factor")); },
         [](Config& c) { c.v1.deltaFactor = -1; }},
        {"Level typed", true, [](Dnr3WidgetTest& t) { userType(t.row("Level"), "57"); },
         [](Config& c) { c.v1.autoLevel = 57.0; }},
        {"Working Mode to Auto", false, [](Dnr3WidgetTest& t) { userChoose(t.mode(), "Auto"); },
         [](Config& c) { c.v1.isAuto = true; }},
        {"Working Mode to Manual", true, [](Dnr3WidgetTest& t) { userChoose(t.mode(), "Manual"); },
         [](Config& c) { c.v1.isAuto = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Because page is set, boardSet re-reads the page for each case and clears the log, so
        // each edit starts from a fresh read in the case's mode.
        boardSet(false, c.isAuto);
        // The page's read, including the tail byte and the 42.6 level, is the baseline for every
        // unedited field.
        const Config read = lastRead();
        c.edit(*this);
        // One edit has to produce exactly one request, with no extra read or switch.
        ASSERT_EQ(board.requests().size(), 1u) << board.functions().front();
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Dnr3::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), int(rest::Dnr3::ConfigSet));
        EXPECT_EQ(request["generation"].asInt(), 0);
        const Config sent = recordOf<Config>(request);
        Config expected = read;
        c.change(expected);
        // The slide marker case: the sent value is accepted if it is above the board's 512 and
        // equals what the row now shows.
        if (expected.v1.deltaFactor == -1) {
            // A slider step lands on a whole number above the board's.
            EXPECT_GT(sent.v1.deltaFactor, 512);
            expected.v1.deltaFactor = sent.v1.deltaFactor;
            EXPECT_EQ(double(sent.v1.deltaFactor), row("Delta Factor")->value());
        }
        // Every other field, including the union's tail, has to match the read record exactly.
        expectRecord(sent, expected);
    }
}

TEST_F(Dnr3WidgetTest, TheEnableBoxSwitchesTheModuleAndLocks)
{
    // The fixture leaves the module off, so this first click switches it on.
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Dnr3::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), int(rest::Dnr3::EnableSet));
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    // The Strength row locks immediately on switching on, even in Manual mode, before any read
    // confirms the new state.
    EXPECT_FALSE(row("Strength")->isEnabled()) << "locked until the next read";
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_FALSE(buttonOf(*page, "Reset")->isEnabled());
    // The timer only runs in Auto mode, so switching on in Manual leaves it stopped.
    EXPECT_FALSE(pageTimer(*page)->isActive()) << "Manual mode leaves the timer alone";

    // After the read, Manual mode frees Strength again, but Working Mode stays locked because the
    // module is on.
    board.refreshStatus();
    EXPECT_TRUE(row("Strength")->isEnabled()) << "a read frees the rows in Manual mode";
    EXPECT_FALSE(mode()->isEnabled());

    board.requestsClear();
    // The second click switches the module off. That sends exactly one request and unlocks both
    // controls without a read.
    userClick(enable());
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr3::enableSet(...)"});
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(mode()->isEnabled());
    EXPECT_TRUE(row("Strength")->isEnabled());
}

// In Auto mode the page polls while the module is on: each tick re-reads
// the board and the locked rows follow the values its algorithm uses.
TEST_F(Dnr3WidgetTest, InAutoModeThePagePollsWhileTheModuleIsOn)
{
    // Auto mode with the module off: the Level row and table button are visible, but no polling
    // yet.
    boardSet(false, true);
    QTimer* pTimer = pageTimer(*page);
    EXPECT_FALSE(pTimer->isActive());
    userClick(enable());
    EXPECT_TRUE(pTimer->isActive()) << "switching on in Auto starts the polling";
    // Polls once a second.
    EXPECT_EQ(pTimer->interval(), 1000);
    EXPECT_FALSE(row("Strength")->isEnabled());
    EXPECT_TRUE(tableButton()->isVisible());

    board.requestsClear();
    std::set<double> strengths;
    // Each tick re-reads the board; after each one the rows must equal the latest reply, not an
    // older one.
    for (int i = 0; i < 10; ++i) {
        tick(pTimer);
        EXPECT_EQ(row("Strength")->value(), lastRead().v1.strength);
        EXPECT_EQ(row("Motion Factor")->value(), lastRead().v1.motionFactor);
        strengths.insert(row("Strength")->value());
    }
    // At least two distinct strengths across the ten ticks show that the rows follow the board's
    // changing values.
    EXPECT_GT(strengths.size(), 1u) << "the board's algorithm moves the values";
    EXPECT_TRUE(onlyReads(board));
    // Each tick makes one configGet and one enableGet, so ten ticks give ten of each and no
    // writes.
    EXPECT_EQ(requestsOf(board, "rest::Dnr3::configGet").size(), 10u);
    EXPECT_EQ(requestsOf(board, "rest::Dnr3::enableGet").size(), 10u);
    EXPECT_TRUE(row("Level")->isEnabled()) << "the level stays editable";

    // Hiding the page stops the timer, and showing it again restarts it, because the module is
    // still on in Auto mode.
    board.showPage("Green Equilibrate");
    EXPECT_FALSE(pTimer->isActive()) << "hiding the page stops the polling";
    board.showPage("3D Noise Reduction");
    EXPECT_TRUE(pTimer->isActive());

    // The failure is reported in the status bar, but the next tick is still scheduled.
    board.boardFails("rest::Dnr3::configGet(...)", "poll refused");
    tick(pTimer);
    EXPECT_EQ(board.statusText(), "Server: poll refused");
    EXPECT_TRUE(pTimer->isActive()) << "a failed tick keeps the timer";
    // Restores configGet so the final switch-off is checked against normal reads.
    board.boardRecovers("rest::Dnr3::configGet(...)");

    userClick(enable());
    EXPECT_FALSE(pTimer->isActive()) << "switching off stops it";
}

TEST_F(Dnr3WidgetTest, ResetAsksTheBoardAndRereads)
{
    userClick(buttonOf(*page, "Reset"));
    // Reset is followed by a re-read, with enableGet before configGet.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Dnr3::reset(...)", "rest::Dnr3::enableGet(...)",
                                                            "rest::Dnr3::configGet(...)"}));
    // Only the reset request's generation is checked here.
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    // The board's own first values, after its reset.
    EXPECT_EQ(row("Strength")->value(), 50);
    EXPECT_EQ(row("Motion Factor")->value(), 8);
}

TEST_F(Dnr3WidgetTest, TheTableGoesToTheBoardOnlyOnApply)
{
    // Auto mode, so the table button is visible and clickable.
    boardSet(false, true);
    expectTableSentOnlyOnApply<rest::Dnr3>(board, tableButton(), "rest::Dnr3", rest::Dnr3::V1);
}

TEST_F(Dnr3WidgetTest, FailuresAreReportedAndChangeNothingElse)
{
    // A refused record: the typed value stays.
    board.boardFails("rest::Dnr3::configSet(...)", "record refused");
    // The refused write is reported, and the row keeps the typed 3 rather than returning to the
    // board's 77.
    userType(row("Strength"), "3");
    EXPECT_EQ(board.statusText(), "Server: record refused");
    EXPECT_EQ(row("Strength")->value(), 3);

    // A refused switch: the box stays as the user left it, nothing locks.
    board.boardFails("rest::Dnr3::enableSet(...)", "switch refused");
    // The module is off, so this click asks to switch on; the board refuses.
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked());
    // A refused switch does not lock Working Mode, unlike the accepted switch in
    // TheEnableBoxSwitchesTheModuleAndLocks.
    EXPECT_TRUE(mode()->isEnabled());
    board.boardRecovers("rest::Dnr3::enableSet(...)");

    // Failed reads, an error and a record of the wrong size, change no control.
    for (const FailedRead& c : failedReads()) {
        SCOPED_TRACE(c.shown);
        // The module is switched on behind the page's back, so a read that succeeded would show
        // the module on and lock Working Mode.
        rest::Dnr3().enableSet(true, rest::Dnr3::V1);
        board.boardReplies("rest::Dnr3::configGet(...)", c.reply);
        board.requestsClear();
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(board.statusText(), c.shown);
        // The row still shows the 3 typed earlier, so no field of the failed reply reached the
        // controls.
        EXPECT_EQ(row("Strength")->value(), 3);
        EXPECT_TRUE(mode()->isEnabled()) << "the lock as before";
        EXPECT_NE(ledOf(board).tip, "3DNR ON") << "the board's new state is not shown";
        board.boardRecovers("rest::Dnr3::configGet(...)");
    }
}

TEST(Dnr3WidgetFirstRead, NothingIsSentBeforeTheBoardsValuesWereRead)
{
    // The window shows its first page at once: this one only when chosen.
    BoardWindow board{{{"Green Equilibrate"}, {"3D Noise Reduction"}}};
    // The page's configGet fails from the first show onward, so the page never holds the board's
    // record.
    board.boardFails("rest::Dnr3::configGet(...)", "no 3DNR");
    auto& page = board.showPage<Dnr3Widget>("3D Noise Reduction");
    // An edit made before any successful read must send nothing; this is checked for both the mode
    // box and a row.
    expectNothingSentBeforeARead(board, [&] { userChoose(page.findChild<QComboBox*>(), "Manual"); });
    expectNothingSentBeforeARead(board, [&] { userType(sliderRow(page, "Strength"), "9"); });
}

TEST_F(Dnr3WidgetTest, RendersReadably)
{
    // Auto mode, so the screenshot includes the Level row and the table button.
    boardSet(false, true);
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr3d-dnr3")));
}

}  // namespace
}  // namespace lumidesk::test
