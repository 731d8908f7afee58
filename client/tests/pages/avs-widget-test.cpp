// The auto video stabilisation page on the simulated board.

#include "board-window.h"

#include "page-controls.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "json-app.h"
#include "main-window.h"
#include "module/avs-widget.h"
#include "rest/avs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

using Config = rest::Avs::Config;

// Parameters with more digits than the rows show.
Config boardConfig()
{
    // Each float carries five decimals so that the tests can tell the four-decimal value a row
    // shows (0.12345f appears as 0.1235) from the exact float that a configSet sends back.
    // isUseParams is true, so the parameter rows start enabled.
    Config config{};
    config.isUseParams = true;
    config.acceleration = 3.14159f;
    config.baseGain = 0.87654f;
    config.fallOff = 0.45678f;
    config.numItpPoints = 12;
    config.theta = 0.12345f;
    return config;
}

// The constructor shows the one AVS page and writes boardConfig to the simulated board. It reads
// that configuration onto the page, then clears the recorded requests, so each test sees only the
// requests its own actions cause.
class AvsPage : public ::testing::Test {
protected:
    AvsPage()
        : board({{"Auto Video Stabilization"}}),
          page(board.showPage<AvsWidget>("Auto Video Stabilization"))
    {
        // The page is already shown when this write happens, so the refreshStatus that follows is
        // what brings these values onto the page.
        rest::Avs().configSet(boardConfig());
        board.refreshStatus();
        // Clearing after the read keeps its enableGet and configGet out of the list, so counts
        // like size() == 1u cover only a test's own sends.
        board.requestsClear();
    }

    // This is the first QGroupBox child, which the tests treat as the checkable "Use Params" group
    // whose check state they toggle.
    QGroupBox* useParams() { return page.findChild<QGroupBox*>(); }
    QCheckBox* enable() { return controlOf<QCheckBox>(page, "Enable Auto Video Stabilization"); }
    QTimer* timer() { return pageTimer(page); }
    QwtPlot* plot() { return page.findChild<QwtPlot*>(); }
    // This is the number of samples on the first curve attached to the plot. It is 0 when no curve
    // is attached, so an empty damping function reads as zero instead of indexing an empty list.
    size_t points()
    {
        const QwtPlotItemList curves = plot()->itemList(QwtPlotItem::Rtti_PlotCurve);
        return curves.isEmpty() ? 0 : static_cast<QwtPlotCurve*>(curves[0])->dataSize();
    }
    // The board window's LED label; its tooltip reads "AVS ON" or "AVS OFF".
    QLabel* led() { return board.led(); }
    // The value label beside the caption `caption`.
    QString valueBeside(const QString& caption) { return beside<QLabel>(page, caption)->text(); }

    // board is declared before page so it is built first; page's initializer calls board.showPage
    // on it.
    BoardWindow board;
    // The page widget that board.showPage returned, held by reference for the life of the test.
    AvsWidget& page;
};

TEST_F(AvsPage, AReadThatChangesEveryControlSendsNothingBack)
{
    // The lambda changes every field away from boardConfig and switches AVS on. The test expects
    // the read that brings these values onto the screen to send no set request back.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        Config config{};
        config.isUseParams = false;
        config.acceleration = 50.5f;
        config.baseGain = 0.25f;
        config.fallOff = 0.75f;
        config.numItpPoints = 100;
        config.theta = 0.5f;
        // configSet's result carries enableSet, so both writes reach the simulated board in one
        // chain.
        rest::Avs().configSet(config).enableSet(true);
    }));
}

TEST_F(AvsPage, AReadShowsTheBoardAndItsDampingFunction)
{
    // This is a fresh read after the constructor's clear, so functions() holds exactly this read's
    // calls: enableGet, then configGet.
    board.refreshStatus();
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Avs::enableGet(...)", "rest::Avs::configGet(...)"}));
    EXPECT_EQ(page.objectName(), "Auto Video Stabilization");
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_TRUE(useParams()->isChecked());
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Number of Interpolation Points")->value(), 12);
    // The rows round to four decimals: 0.12345 shows as 0.1235, 0.87654 as 0.8765, 0.45678 as
    // 0.4568 and 3.14159 as 3.1416.
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Theta")->value(), 0.1235);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Base Gain")->value(), 0.8765);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Fall Off")->value(), 0.4568);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Acceleration")->value(), 3.1416);
    EXPECT_EQ(plot()->title().text(), "Damping function (from parameters)");
    EXPECT_EQ(points(), 12u) << "the board derives one point per interpolation point";
    EXPECT_EQ(led()->toolTip(), "AVS OFF");
    // AVS is off on the board, so no status is polled and Displacement keeps its initial "Not
    // Found".
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(valueBeside("Displacement"), "Not Found");
}

// One edit case holds the row caption to type into, the text typed, the request key that must
// change and the value it must carry. Float parameters are written as double(float) because the
// value sent is a float widened to double.
struct AvsEdit {
    const char* caption;
    const char* typed;
    const char* key;
    double expected;
};

// gtest prints a parameter with this operator in failure messages; the caption alone tells the
// cases apart.
std::ostream& operator<<(std::ostream& os, const AvsEdit& edit)
{
    return os << edit.caption;
}

class AvsRowEdit : public AvsPage, public ::testing::WithParamInterface<AvsEdit> {};

TEST_P(AvsRowEdit, SendsTheParametersWithOnlyThatOneChanged)
{
    const AvsEdit& edit = GetParam();
    // One typed value must cause exactly one configSet, with id 4000402. The request must have no
    // "generation" or "x" member and must keep use.params true.
    userType(sliderRow(page, edit.caption), edit.typed);
    ASSERT_EQ(board.requests().size(), 1u);
    Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Avs::configSet(...)");
    EXPECT_EQ(jRequest["id"].asInt(), 4000402);
    EXPECT_FALSE(jRequest.isMember("generation"));
    EXPECT_FALSE(jRequest.isMember("x"));
    EXPECT_TRUE(jRequest["use.params"].asBool());

    // This local shadows the fixture's board member and holds only the starting parameters. Every
    // key is expected at its starting value except edit.key, which is overwritten with the edit's
    // expected value.
    const Config board = boardConfig();
    Json::Value jExpected;
    jExpected["num.itp.points"] = board.numItpPoints;
    jExpected["theta"] = double(board.theta);
    jExpected["gain.base"] = double(board.baseGain);
    jExpected["fall.off"] = double(board.fallOff);
    jExpected["acceleration"] = double(board.acceleration);
    jExpected[edit.key] = edit.expected;
    // Comparing every key as a double lets the integer num.itp.points share the loop with the
    // floats. EXPECT_EQ is exact, so a sent 0.12345f must equal double(0.12345f), not 0.12345.
    for (const std::string& key : jExpected.getMemberNames()) {
        EXPECT_EQ(jRequest[key].asDouble(), jExpected[key].asDouble()) << key;
    }
}

// Typing "0.3" expects double(0.3f), which is not equal to the double 0.3, because the typed value
// passes through a float before it is sent.
INSTANTIATE_TEST_SUITE_P(
    Rows, AvsRowEdit,
    ::testing::Values(AvsEdit{"Damp Number of Interpolation Points", "40", "num.itp.points", 40},
                      AvsEdit{"Damp Theta", "0.5", "theta", double(0.5f)},
                      AvsEdit{"Damp Base Gain", "0.25", "gain.base", double(0.25f)},
                      AvsEdit{"Damp Fall Off", "0.3", "fall.off", double(0.3f)},
                      AvsEdit{"Damp Acceleration", "12.5", "acceleration", double(12.5f)}));

// Typing 65535 sends 65535. A slide afterwards must leave the row at 65535, so the row's upper end
// is 65535.
TEST_F(AvsPage, TheInterpolationPointsStopAt65535)
{
    userType(sliderRow(page, "Damp Number of Interpolation Points"), "65535");
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["num.itp.points"].asInt(), 65535);
    userSlide(sliderRow(page, "Damp Number of Interpolation Points"));
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Number of Interpolation Points")->value(), 65535);
}

TEST_F(AvsPage, UncheckingUseParamsLocksTheRowsAndSendsTheChoice)
{
    // The group's check box, as a user toggles it from the keyboard.
    useParams()->setFocus();
    // Space unchecks the group and sends one configSet (id 4000402) with use.params false. The
    // other parameters stay as read, for example theta as 0.12345f.
    QTest::keyClick(useParams(), Qt::Key_Space);
    EXPECT_FALSE(useParams()->isChecked());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000402);
    EXPECT_FALSE(board.requests()[0]["use.params"].asBool());
    EXPECT_EQ(board.requests()[0]["theta"].asDouble(), double(0.12345f));
    // All five parameter rows lock as soon as the box is unchecked, while the plot keeps its old
    // title until the next read.
    for (const char* caption : {"Damp Number of Interpolation Points", "Damp Theta", "Damp Base Gain",
                                "Damp Fall Off", "Damp Acceleration"}) {
        EXPECT_FALSE(sliderRow(page, caption)->isEnabled()) << caption;
    }
    EXPECT_EQ(plot()->title().text(), "Damping function (from parameters)") << "until the next read";

    // After a read, the plot titles the curve as explicit interpolation points and draws the 5
    // points the test expects from the simulated board; the rows stay locked.
    board.refreshStatus();
    EXPECT_EQ(plot()->title().text(), "Damping function (explicit itp. pts)");
    EXPECT_EQ(points(), 5u);
    EXPECT_FALSE(sliderRow(page, "Damp Theta")->isEnabled());
}

TEST_F(AvsPage, EnablingSendsTheStateStartsTheStatusAndLocksNothing)
{
    // Clicking Enable sends enableSet (id 4000404, enable true) and starts a 1000 ms status timer.
    // Use Params and the rows stay enabled while AVS runs.
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000404);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 1000) << "the status once a second";
    EXPECT_TRUE(useParams()->isEnabled());
    EXPECT_TRUE(sliderRow(page, "Damp Theta")->isEnabled());

    // The clear makes the first request seen after it the timer's statusGet, so waitUntil ends on
    // the first tick.
    board.requestsClear();
    // A tick reads the status on the window's thread: once the board has
    // the request, the page has shown the reply.
    ASSERT_TRUE(waitUntil([&] { return !board.requests().empty(); }));
    EXPECT_EQ(board.functions()[0], "rest::Avs::statusGet(...)");
    // Each value must be two signed integers joined by a comma, such as "+3,-12".
    EXPECT_TRUE(valueBeside("Displacement").contains(QRegularExpression("^[+-]\\d+,[+-]\\d+$")))
        << valueBeside("Displacement").toStdString();
    EXPECT_TRUE(valueBeside("Offset").contains(QRegularExpression("^[+-]\\d+,[+-]\\d+$")));

    // A read keeps the rows as "Use Params" says, AVS on or off.
    board.refreshStatus();
    EXPECT_EQ(led()->toolTip(), "AVS ON");
    EXPECT_TRUE(sliderRow(page, "Damp Theta")->isEnabled());

    // The page is shown again before it is hidden, so hiding the visible page is what must stop
    // the timer.
    board.showPage("Auto Video Stabilization");
    page.hide();
    EXPECT_FALSE(timer()->isActive()) << "hiding stops the status";
}

TEST_F(AvsPage, TheStatusShowsSignedPairsAndAFailedTickKeepsThem)
{
    // This scripts three replies. Id 4000403 answers enable true and id 4000401 reuses the
    // simulated board's last reply. Id 4000405 answers a status with displacement 0,0 and offset
    // 3,-12. The read then sees AVS on, which starts the timer.
    Json::Value jEnable;
    jEnable["enable"] = true;
    board.boardReplies(4000403, replySuccess(jEnable));
    board.boardReplies(4000401, replySuccess(board.board().lastExchange().reply));
    board.boardReplies(4000405, replySuccess(t_common::JsonApp::fromString(
                                    R"({"displacement": {"x": 0, "y": 0}, "offset": {"x": 3, "y": -12}})")));
    board.refreshStatus();
    ASSERT_TRUE(timer()->isActive());
    board.requestsClear();
    // Once the board has a tick's request, the page has shown its reply.
    ASSERT_TRUE(waitUntil([&] { return !requestsOf(board, "rest::Avs::statusGet").empty(); }));
    // Zero also gets a sign: x 0 shows as "+0", and y -12 shows as "-12".
    EXPECT_EQ(valueBeside("Displacement"), "+0,+0");
    EXPECT_EQ(valueBeside("Offset"), "+3,-12");

    // After a failed status, the status bar shows "Server: " plus the board's message. Offset
    // keeps the last pair shown, and the timer keeps running.
    board.boardFails(4000405, "no motion data");
    EXPECT_TRUE(waitUntil([&] { return board.statusText() == "Server: no motion data"; }))
        << board.statusText().toStdString();
    EXPECT_EQ(valueBeside("Offset"), "+3,-12");
    EXPECT_TRUE(timer()->isActive());
}

// The board's count of damping points, as the curve draws it.
class AvsDampCount : public AvsPage, public ::testing::WithParamInterface<std::pair<int, size_t>> {};

TEST_P(AvsDampCount, TheCurveDrawsAtMostTheRecordsPoints)
{
    // Only the reply's "count" changes. Each case pairs a count with the points the curve must
    // draw: at most 50, and none for a negative count.
    Json::Value jConfig = board.board().lastExchange().reply;
    jConfig["count"] = GetParam().first;
    board.boardReplies(4000401, replySuccess(jConfig));
    board.refreshStatus();
    EXPECT_EQ(points(), GetParam().second);
}

// 51 and 100000 both draw 50 points, and -3 draws 0, as do 0 and an unchanged 7 or 50 drawing as
// many points.
INSTANTIATE_TEST_SUITE_P(Counts, AvsDampCount,
                         ::testing::Values(std::make_pair(0, size_t(0)), std::make_pair(7, size_t(7)),
                                           std::make_pair(50, size_t(50)), std::make_pair(51, size_t(50)),
                                           std::make_pair(100000, size_t(50)), std::make_pair(-3, size_t(0))));

TEST_F(AvsPage, AReplyWithoutItsPointsChangesNothing)
{
    // The reply changes use.params and theta but lacks its "x" member. The page must report a
    // Base64 size mismatch and keep every earlier value, with Use Params checked, theta 0.1235 and
    // 12 points.
    Json::Value jConfig = board.board().lastExchange().reply;
    jConfig["use.params"] = false;
    jConfig["theta"] = 0.9;
    jConfig.removeMember("x");
    board.boardReplies(4000401, replySuccess(jConfig));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_TRUE(useParams()->isChecked());
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Theta")->value(), 0.1235);
    EXPECT_EQ(points(), 12u);

    // The next send carries the page's values, not the half-read reply's.
    userType(sliderRow(page, "Damp Fall Off"), "0.5");
    // The last request is the configSet from the Fall Off edit. It must carry the page's theta
    // 0.12345f and use.params true, not the rejected reply's 0.9 and false.
    const Json::Value jSent = board.requests().back();
    EXPECT_EQ(jSent["theta"].asDouble(), double(0.12345f));
    EXPECT_TRUE(jSent["use.params"].asBool());
}

TEST_F(AvsPage, AFailingBoardIsShownAndTheRowsKeepTheUsersValue)
{
    // With the simulated board stopped, the send fails. The status bar must show some text and the
    // row must keep the typed 0.75, and a later failed read must not overwrite it or leave
    // "Request update...".
    board.board().stop();
    userType(sliderRow(page, "Damp Theta"), "0.75");
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Theta")->value(), 0.75);
    board.refreshStatus();
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_DOUBLE_EQ(sliderRow(page, "Damp Theta")->value(), 0.75);
}

// Before the page has read the board's parameters an edit would send zeros
// for every parameter the user did not touch: nothing is sent and the page
// says why, until a read succeeds.
struct AvsUnreadEdit {
    // name labels the case in test names, and edit is the user action tried on the unread page.
    const char* name;
    std::function<void(AvsWidget&)> edit;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const AvsUnreadEdit& row, std::ostream* out)
{
    *out << row.name;
}

// This suite builds its own window with two pages, so that configGet can be made to fail before
// the AVS page is first shown.
class AvsUnread : public ::testing::TestWithParam<AvsUnreadEdit> {};

TEST_P(AvsUnread, NothingIsSentBeforeTheFirstRead)
{
    // The board's configuration is written first, so once reads recover, the acceleration check
    // below has boardConfig's value to compare against.
    BoardWindow board({{"White Balance"}, {"Auto Video Stabilization"}});
    rest::Avs().configSet(boardConfig());
    // The failure is set before showPage, so the page's first read fails with "Server: not yet"
    // and the page never holds the board's parameters.
    board.boardFails("rest::Avs::configGet(...)", "not yet");
    auto& page = board.showPage<AvsWidget>("Auto Video Stabilization");
    ASSERT_EQ(board.statusText(), "Server: not yet");
    board.requestsClear();

    // Whatever the edit, only reads may be sent, and the status must mention "not been read".
    GetParam().edit(page);
    EXPECT_TRUE(onlyReads(board));
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();

    // After configGet recovers and a read succeeds, an edit sends one configSet. It carries the
    // typed theta and the acceleration that boardConfig set.
    board.boardRecovers("rest::Avs::configGet(...)");
    board.refreshStatus();
    board.requestsClear();
    userType(sliderRow(page, "Damp Theta"), "0.75");
    const auto sets = requestsOf(board, "rest::Avs::configSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]["theta"].asDouble(), double(0.75f));
    EXPECT_EQ(sets[0]["acceleration"].asDouble(), double(boardConfig().acceleration))
        << "the other parameters as the board holds them";
}

// The third argument names each case by its name field, so the cases appear as .../DampTheta and
// .../UseParams.
INSTANTIATE_TEST_SUITE_P(
    Edits, AvsUnread,
    ::testing::Values(AvsUnreadEdit{"DampTheta", [](AvsWidget& page) { userType(sliderRow(page, "Damp Theta"), "0.75"); }},
                      AvsUnreadEdit{"UseParams",
                                    [](AvsWidget& page) {
                                        // This toggles the checkable group from the keyboard, in
                                        // the same way as the "Use Params" test above.
                                        auto* pBox = page.findChild<QGroupBox*>();
                                        pBox->setFocus();
                                        QTest::keyClick(pBox, Qt::Key_Space);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvsPage, RendersInTheMainWindow)
{
    // The window is shrunk to its minimum size hint before the shot, so showsContent judges the
    // page at its smallest layout.
    board.window().resize(board.window().minimumSizeHint());
    EXPECT_TRUE(showsContent(shoot(board.window(), "auto-video-stabilization")));
}

}  // namespace
}  // namespace lumidesk::test
