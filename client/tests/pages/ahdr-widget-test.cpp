// The auto HDR page on the simulated board.

#include "board-window.h"

#include "page-controls.h"
#include "read-check.h"
#include "modal-watcher.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "json-app.h"
#include "main-window.h"
#include "module/ahdr-widget.h"
#include "rest/ahdr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

using Config = rest::Ahdr::Config;

// Values a user would not type: more digits than the rows show, so a send
// that rewrote untouched fields from the rows would change them.
Config boardConfig()
{
    // Brace-initialised, so the fields not set below start at zero or false; that is why the page
    // shows Manual mode and unchecked auto boxes in the fixture.
    Config config{};
    // The rows show one decimal, so this shows as 12.3; a send that rebuilt C from its row would
    // carry 12.3 rather than 12.34 and fail the exact comparisons below.
    config.v1.c = 12.34;
    config.v1.c2 = 200.06;
    config.v1.ceil = 0.875;
    config.v1.objectFector = 0.333;
    config.v1.setPoint2 = 99.99;
    config.v1.tolerance = 17;
    // The ratio bounds 32.25 and 2.125 are also the clamp targets of the crossing cases: a min
    // typed above 32.25 goes out as 32.25, and a max typed below 2.125 goes out as 2.125.
    config.v1.ratio.max = 32.25;
    config.v1.ratio.min = 2.125;
    return config;
}

// Each test gets a window with only the auto HDR page, shown, and the board holding boardConfig()
// as a Manual-mode, disabled record.
class AhdrPage : public ::testing::Test {
protected:
    AhdrPage()
        : board({{"Auto High Dynamic Range"}}),
          page(board.showPage<AhdrWidget>("Auto High Dynamic Range"))
    {
        // The record is written, then read by the page, and then the request log is cleared, so
        // `requests()` in a test holds only what that test's own actions cause.
        rest::Ahdr().configSet(boardConfig(), rest::Ahdr::V1);
        board.refreshStatus();
        board.requestsClear();
    }

    QComboBox* mode() { return page.findChild<QComboBox*>(); }
    // Decodes the record carried by the index-th logged request; `at` throws when fewer requests
    // exist, so callers assert the count first.
    Config sent(size_t index = 0) { return recordOf<Config>(board.requests().at(index)); }

    // `board` must be declared before `page`: members are initialised in declaration order, and
    // `page` is a reference taken from `board.showPage`, so reordering them would read an
    // unconstructed window.
    BoardWindow board;
    AhdrWidget& page;
};

// Every value, all three auto flags and the enable state differ from the fixture's record, so
// every control has something new to show while the page must send nothing back.
TEST_F(AhdrPage, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        Config config = boardConfig();
        config.v1.isAuto = true;
        config.v1.isAutoSetPoint = true;
        config.v1.isAutoSetPoint2 = true;
        config.v1.c = 100;
        config.v1.c2 = 50;
        config.v1.ceil = 0.5;
        config.v1.objectFector = 0.7;
        config.v1.setPoint2 = 30;
        config.v1.tolerance = 40;
        config.v1.ratio.max = 64;
        config.v1.ratio.min = 4;
        rest::Ahdr().configSet(config, rest::Ahdr::V1).enableSet(true, rest::Ahdr::V1);
    }));
}

TEST_F(AhdrPage, ShowingFillsTheControlsAndSendsNothing)
{
    // Showing and reading again may issue reads only: any logged function whose name contains
    // "Set" fails the loop.
    board.showPage("Auto High Dynamic Range");
    board.refreshStatus();
    for (const std::string& function : board.functions()) {
        EXPECT_EQ(function.find("Set"), std::string::npos) << function;
    }
    EXPECT_EQ(page.objectName(), "Auto High Dynamic Range");
    EXPECT_EQ(controlOf<QCheckBox>(page, "Enable Auto High Dynamic Range")->isChecked(), false);
    EXPECT_EQ(mode()->currentText(), "Manual");
    // One decimal each: 12.34→12.3, 200.06→200.1, 0.875→0.9, 99.99→100.0, 0.333→0.3, 32.25→32.3,
    // 2.125→2.1; Tolerance keeps 17.
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 12.3);
    EXPECT_DOUBLE_EQ(sliderRow(page, "C2")->value(), 200.1);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Ceil")->value(), 0.9);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Set Point 2")->value(), 100.0);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Tolerance")->value(), 17.0);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Object Factor")->value(), 0.3);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Ratio Max")->value(), 32.3);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Ratio Min")->value(), 2.1);
    // Manual mode: the rows are editable, the auto controls hidden.
    EXPECT_TRUE(sliderRow(page, "C")->isEnabled());
    EXPECT_TRUE(controlOf<QCheckBox>(page, "Set Point Auto")->isHidden());
    EXPECT_TRUE(controlOf<QPushButton>(page, "Edit Auto Algorithm Table")->isHidden());
}

// One case: `typed` is entered in the row captioned `caption`, and `expected` turns a copy of
// boardConfig() into the record the board must receive.
struct RowEdit {
    const char* caption;
    const char* typed;
    std::function<void(Config&)> expected;  // applied to the board's record
};

// gtest prints a case by its caption in failure messages.
std::ostream& operator<<(std::ostream& os, const RowEdit& edit)
{
    return os << edit.caption;
}

class AhdrRowEdit : public AhdrPage, public ::testing::WithParamInterface<RowEdit> {};

TEST_P(AhdrRowEdit, SendsTheRecordWithOnlyThatFieldChanged)
{
    const RowEdit& edit = GetParam();
    // One typed edit must give exactly one request; on failure the message lists every function
    // called.
    userType(sliderRow(page, edit.caption), edit.typed);
    ASSERT_EQ(board.requests().size(), 1u) << testing::PrintToString(board.functions());
    const Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Ahdr::configSet(...)");
    // The same configSet id that the SetRefused case scripts a refusal for.
    EXPECT_EQ(jRequest["id"].asInt(), 4000302);
    EXPECT_EQ(jRequest["generation"].asInt(), 0);

    // Fields are compared exactly, not at the row's one decimal, so an untouched field sent as its
    // rounded row value (12.3 for 12.34) fails here.
    Config expected = boardConfig();
    edit.expected(expected);
    const Config config = sent();
    EXPECT_EQ(bool(config.v1.isAuto), false);
    EXPECT_EQ(config.v1.c, expected.v1.c);
    EXPECT_EQ(config.v1.c2, expected.v1.c2);
    EXPECT_EQ(config.v1.ceil, expected.v1.ceil);
    EXPECT_EQ(config.v1.setPoint2, expected.v1.setPoint2);
    EXPECT_EQ(config.v1.tolerance, expected.v1.tolerance);
    EXPECT_EQ(config.v1.objectFector, expected.v1.objectFector);
    EXPECT_EQ(config.v1.ratio.max, expected.v1.ratio.max);
    EXPECT_EQ(config.v1.ratio.min, expected.v1.ratio.min);
}

// Each row once with an in-range value, then the two crossing cases: Ratio Min 100 goes out as the
// max 32.25, and Ratio Max 1.5 goes out as the min 2.125.
INSTANTIATE_TEST_SUITE_P(
    Rows, AhdrRowEdit,
    ::testing::Values(RowEdit{"C", "40.5", [](Config& c) { c.v1.c = 40.5; }},
                      RowEdit{"C2", "7.2", [](Config& c) { c.v1.c2 = 7.2; }},
                      RowEdit{"Ceil", "0.4", [](Config& c) { c.v1.ceil = 0.4; }},
                      RowEdit{"Set Point 2", "180", [](Config& c) { c.v1.setPoint2 = 180; }},
                      RowEdit{"Tolerance", "200", [](Config& c) { c.v1.tolerance = 200; }},
                      RowEdit{"Object Factor", "0.7", [](Config& c) { c.v1.objectFector = 0.7; }},
                      RowEdit{"Ratio Max", "64", [](Config& c) { c.v1.ratio.max = 64; }},
                      RowEdit{"Ratio Min", "4", [](Config& c) { c.v1.ratio.min = 4; }},
                      // The row just moved past the other takes its value.
                      RowEdit{"Ratio Min", "100", [](Config& c) { c.v1.ratio.min = 32.25; }},
                      RowEdit{"Ratio Max", "1.5", [](Config& c) { c.v1.ratio.max = 2.125; }}));

// Ratio Min 100 is clamped to 32.25, so both rows show 32.3; a later edit of C must still send
// both bounds as 32.25, not the 32.3 the rows show.
TEST_F(AhdrPage, AMovedRatioBoundIsShownAtTheOtherBound)
{
    userType(sliderRow(page, "Ratio Min"), "100");
    EXPECT_DOUBLE_EQ(sliderRow(page, "Ratio Min")->value(), 32.3);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Ratio Max")->value(), 32.3);
    // A further edit elsewhere leaves both bounds as they went out.
    userType(sliderRow(page, "C"), "20");
    // The first request is the ratio send and the second, `sent(1)`, is the C send.
    ASSERT_EQ(board.requests().size(), 2u);
    EXPECT_EQ(sent(1).v1.ratio.min, 32.25);
    EXPECT_EQ(sent(1).v1.ratio.max, 32.25);
    EXPECT_EQ(sent(1).v1.c, 20.0);
}

// The slide amount is not fixed here, so the test only asks for a whole shown value, sent as the
// same byte, and different from the fixture's 17.
TEST_F(AhdrPage, ToleranceHasNoDecimalsAndTravelsAsAByte)
{
    userSlide(sliderRow(page, "Tolerance"));
    ASSERT_EQ(board.requests().size(), 1u);
    const double shown = sliderRow(page, "Tolerance")->value();
    // A whole value equals its int cast, e.g. 18.0 and 18.
    EXPECT_EQ(shown, static_cast<int>(shown));
    EXPECT_EQ(sent().v1.tolerance, static_cast<uint8_t>(shown));
    EXPECT_NE(sent().v1.tolerance, 17);
}

TEST_F(AhdrPage, SwitchingToAutoShowsTheAutoControlsLocksTheRowsAndSendsOnce)
{
    // One send with isAuto true and the other fields untouched, e.g. c still 12.34.
    userChoose(mode(), "Auto");
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_TRUE(sent().v1.isAuto);
    EXPECT_EQ(sent().v1.c, 12.34);
    EXPECT_FALSE(controlOf<QCheckBox>(page, "Set Point Auto")->isHidden());
    EXPECT_FALSE(controlOf<QCheckBox>(page, "Set Point 2 Auto")->isHidden());
    EXPECT_FALSE(controlOf<QPushButton>(page, "Edit Auto Algorithm Table")->isHidden());
    for (const char* caption : {"C", "C2", "Ceil", "Set Point 2", "Tolerance", "Object Factor", "Ratio Max",
                                "Ratio Min"}) {
        EXPECT_FALSE(sliderRow(page, caption)->isEnabled()) << caption;
    }

    board.requestsClear();
    // The box sends the whole record again: isAuto stays true from the previous send,
    // isAutoSetPoint stays false from boardConfig(), and isAutoSetPoint2 becomes true.
    userClick(controlOf<QCheckBox>(page, "Set Point 2 Auto"));
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_TRUE(sent().v1.isAuto);
    EXPECT_FALSE(sent().v1.isAutoSetPoint);
    EXPECT_TRUE(sent().v1.isAutoSetPoint2);

    board.requestsClear();
    userChoose(mode(), "Manual");
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_FALSE(sent().v1.isAuto);
    EXPECT_TRUE(controlOf<QCheckBox>(page, "Set Point Auto")->isHidden());
    EXPECT_TRUE(sliderRow(page, "C")->isEnabled());
}

// The record changes on the board, not through the page; the refresh must issue exactly enableGet
// then configGet, in that order, even though the mode and boxes change on screen.
TEST_F(AhdrPage, TheBoardsModeIsShownWithoutSending)
{
    Config config = boardConfig();
    config.v1.isAuto = true;
    config.v1.isAutoSetPoint = true;
    rest::Ahdr().configSet(config, rest::Ahdr::V1).enableSet(true, rest::Ahdr::V1);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Ahdr::enableGet(...)", "rest::Ahdr::configGet(...)"}));
    EXPECT_EQ(mode()->currentText(), "Auto");
    EXPECT_TRUE(controlOf<QCheckBox>(page, "Enable Auto High Dynamic Range")->isChecked());
    EXPECT_TRUE(controlOf<QCheckBox>(page, "Set Point Auto")->isChecked());
    EXPECT_FALSE(controlOf<QCheckBox>(page, "Set Point Auto")->isHidden());
    EXPECT_FALSE(sliderRow(page, "C")->isEnabled());
}

// The enable box sends its own request (id 4000304) with `enable` true and locks no other control.
TEST_F(AhdrPage, EnablingSendsTheStateAndLocksNothing)
{
    userClick(controlOf<QCheckBox>(page, "Enable Auto High Dynamic Range"));
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000304);
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(sliderRow(page, "C")->isEnabled());
    EXPECT_TRUE(controlOf<QPushButton>(page, "Reset")->isEnabled());
    EXPECT_TRUE(mode()->isEnabled());
}

// Reset sends only `reset`; C keeps showing 12.3 until the next read brings the board's reset
// record, where C is 64.
TEST_F(AhdrPage, ResetSendsOnceAndTheControlsStayUntilTheNextRead)
{
    userClick(controlOf<QPushButton>(page, "Reset"));
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Ahdr::reset(...)"}));
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 12.3);
    board.refreshStatus();
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 64.0) << "the board's default after the next read";
}

// One row {1, 4} under the columns gain and ratio; the page is switched to Auto because the table
// button shows only there.
TEST_F(AhdrPage, TheTableEditorSendsOnlyWhenApplied)
{
    Json::Value jTable;
    jTable["columns"].append("gain");
    jTable["columns"].append("ratio");
    Json::Value jRow;
    jRow.append(1.0);
    jRow.append(4.0);
    jTable["rows"].append(jRow);
    rest::Ahdr().tableSet(jTable, rest::Ahdr::V1);
    userChoose(mode(), "Auto");
    board.requestsClear();

    {
        // The watcher rejects the first dialog, so only the table read may be logged.
        ModalWatcher modals;
        modals.then(ModalWatcher::reject());
        userClick(controlOf<QPushButton>(page, "Edit Auto Algorithm Table"));
    }
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Ahdr::tableGet(...)"}));

    board.requestsClear();
    {
        ModalWatcher modals;
        // Changes the ratio cell of row 0 from 4 to 8 and presses Apply; the send must keep the
        // columns and carry 8.
        modals.then([](QWidget* pDialog) {
            auto* pTable = pDialog->findChild<QTableWidget*>();
            pTable->item(0, 1)->setText("8");
            ModalWatcher::pressText("Apply")(pDialog);
        });
        userClick(controlOf<QPushButton>(page, "Edit Auto Algorithm Table"));
        EXPECT_EQ(modals.seen().value(0).title, "Auto Algorithm Table Editor");
    }
    ASSERT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Ahdr::tableGet(...)", "rest::Ahdr::tableSet(...)"}));
    // Index 1 is the tableSet, since the tableGet comes first.
    const Json::Value jSent = board.requests()[1]["table"];
    EXPECT_EQ(jSent["columns"], jTable["columns"]);
    EXPECT_EQ(jSent["rows"][0][1].asDouble(), 8.0);
    EXPECT_EQ(board.requests()[1]["generation"].asInt(), 0);
}

TEST_F(AhdrPage, AFailingBoardIsShownAndTheControlsKeepTheUsersValue)
{
    // With the board stopped, the typed 50 stays on the row and the status shows an error text,
    // not "Request update...".
    board.board().stop();
    userType(sliderRow(page, "C"), "50");
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 50.0);

    // A failing read leaves the user's 50 in place.
    board.refreshStatus();
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 50.0) << "a failed read changes nothing";
}

// Before the page has read the board's record an edit would send zeros for
// every field the user did not touch: nothing is sent and the page says why,
// until a read succeeds.
TEST(AhdrPageUnread, NothingIsSentBeforeTheFirstRead)
{
    // configGet fails before the page is shown, so the page never holds a record.
    BoardWindow board({{"White Balance"}, {"Auto High Dynamic Range"}});
    rest::Ahdr().configSet(boardConfig(), rest::Ahdr::V1);
    board.boardFails("rest::Ahdr::configGet(...)", "not yet");
    auto& page = board.showPage<AhdrWidget>("Auto High Dynamic Range");

    // In the page's order: an auto set point box, the mode, then a row the
    // Manual mode unlocks.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"Set Point Auto", [&] { userClick(controlOf<QCheckBox>(page, "Set Point Auto")); }},
        {"Working Mode", [&] { userChoose(page.findChild<QComboBox*>(), "Manual"); }},
        {"C", [&] { userType(sliderRow(page, "C"), "50"); }},
    };
    // Each pass refreshes first, so the status reads "Server: not yet" rather than the previous
    // edit's refusal; then the edit may cause reads only, and the status must mention "not been
    // read".
    for (const auto& [name, edit] : edits) {
        board.refreshStatus();  // fails again: the status says so, not the last refusal
        ASSERT_EQ(board.statusText(), "Server: not yet");
        board.requestsClear();
        edit();
        EXPECT_TRUE(onlyReads(board)) << name;
        EXPECT_NE(board.statusText().indexOf("not been read"), -1) << name << ": " << board.statusText().toStdString();
    }

    // Once configGet answers, the read fills the record, and a typed C is sent with the other
    // fields as the board holds them, e.g. ratio.max 32.25.
    board.boardRecovers("rest::Ahdr::configGet(...)");
    board.refreshStatus();
    board.requestsClear();
    userType(sliderRow(page, "C"), "50");
    const auto sets = requestsOf(board, "rest::Ahdr::configSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    const Config sent = recordOf<Config>(sets[0]);
    EXPECT_FLOAT_EQ(sent.v1.c, 50.0f);
    EXPECT_EQ(sent.v1.ratio.max, boardConfig().v1.ratio.max) << "the other fields as the board holds them";
}

// Replies a board should not give: the page says so and shows what it showed.
struct BadReply {
    // Test name; `id` is the request whose reply is scripted, `reply` the JSON body, `message` the
    // expected status text.
    const char* name;
    int id;
    const char* reply;
    const char* message;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const BadReply& row, std::ostream* out)
{
    *out << row.name;
}

class AhdrBadReply : public AhdrPage, public ::testing::WithParamInterface<BadReply> {};

TEST_P(AhdrBadReply, IsShownAndChangesNothing)
{
    // 4000303 answers enable true, and 4000301 answers the record the fixture's read got: the
    // setup refresh ends with configGet, so that is the last exchange. The case's own reply is
    // scripted last, for its id.
    Json::Value jEnable;
    jEnable["enable"] = true;
    board.boardReplies(4000303, replySuccess(jEnable));
    Json::Value jConfig;
    jConfig["config"] = board.board().lastExchange().reply["config"];
    board.boardReplies(4000301, replySuccess(jConfig));
    board.boardReplies(GetParam().id, replySuccess(t_common::JsonApp::fromString(GetParam().reply)));
    board.refreshStatus();
    // After the bad reply, typing 30 into C leaves 30 on the row, C2 at 200.1 and the mode at
    // Manual, while the status holds the case's message; for SetRefused, the typed send itself is
    // refused.
    userType(sliderRow(page, "C"), "30");
    EXPECT_EQ(board.statusText(), GetParam().message);
    EXPECT_DOUBLE_EQ(sliderRow(page, "C")->value(), 30.0);
    EXPECT_DOUBLE_EQ(sliderRow(page, "C2")->value(), 200.1);
    EXPECT_EQ(mode()->currentText(), "Manual");
}

// ShortRecord sends a config whose size does not match the record, and NoRecord sends no config at
// all; both give the decode message. Each instance is named by its `name` field.
INSTANTIATE_TEST_SUITE_P(
    Replies, AhdrBadReply,
    ::testing::Values(
        BadReply{"ShortRecord", 4000301, R"({"config": "AAAA"})", "Base64 decode failed: object size not match"},
        BadReply{"NoRecord", 4000301, R"({})", "Base64 decode failed: object size not match"},
        BadReply{"EnableRefused", 4000303, R"({"error": 1, "message": "module busy"})", "Server: module busy"},
        BadReply{"SetRefused", 4000302, R"({"error": 1, "message": "out of range"})", "Server: out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sized to its minimum hint and switched to Auto, so the shot includes the auto controls.
TEST_F(AhdrPage, RendersInTheMainWindow)
{
    board.window().resize(board.window().minimumSizeHint());
    userChoose(mode(), "Auto");
    EXPECT_TRUE(showsContent(shoot(board.window(), "auto-hdr")));
}

}  // namespace
}  // namespace lumidesk::test
