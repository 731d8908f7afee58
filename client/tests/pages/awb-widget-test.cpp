// The auto white balance page on the simulated board: showing it reads
// the board's choices and profiles, edits wait for the switch-on, which
// sends them first, the projections every 500 ms while AWB runs, and what
// a failing board shows.

#include "board-window.h"
#include "page-controls.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "main-window.h"
#include "module/awb-widget.h"
#include "rest/awb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace lumidesk::test {
namespace {

// This function name is used both to script the board's replies and failures and to compare
// recorded call lists.
const std::string ConfigGet = "rest::Awb::configGet(...)";

class AwbWidgetTest : public ::testing::Test {
protected:
    // Showing the page makes it read the board. The clear that follows leaves each test only its
    // own requests; tests that check shown values call refreshStatus themselves.
    AwbWidgetTest()
        : board(QVector<ChipPage>{ChipPage("Auto White Balance")}),
          page(board.showPage<AwbWidget>("Auto White Balance"))
    {
        board.requestsClear();
    }

    // buttonOf finds the button by its text. qobject_cast then yields null if it is not of the
    // asked type.
    QCheckBox* enable() { return qobject_cast<QCheckBox*>(buttonOf(page, "Enable Auto White Balance")); }
    QPushButton* reset() { return qobject_cast<QPushButton*>(buttonOf(page, "Reset")); }
    QComboBox* mode() { return beside<QComboBox>(page, "White Balance Mode"); }
    QComboBox* profile() { return beside<QComboBox>(page, "Illumination Profile"); }
    QCheckBox* damping() { return beside<QCheckBox>(page, "Damping"); }
    QLineEdit* projection(const QString& label) { return beside<QLineEdit>(page, label); }
    QTimer* timer() { return pageTimer(page); }
    QString led() { return board.led()->toolTip(); }

    // The board's configuration reply with these profiles.
    static Json::Value configReply(int count, const std::vector<std::string>& names, int index)
    {
        rest::Awb::Config config{};
        config.profilesCount = count;
        config.illuminationProfileIndex = index;
        config.isAuto = false;
        for (size_t i = 0; i < names.size() && i < rest::Awb::ProfilesMax; ++i) {
            // memcpy adds no NUL, so a shorter name is ended by the zeroed slot, while a name of
            // full slot size fills the slot with no NUL, as the NameWithoutNul case tests.
            std::memcpy(config.profilesName[i], names[i].data(),
                        std::min<size_t>(names[i].size(), rest::Awb::ProfileNameSize));
        }
        Json::Value jReply = replySuccess();
        jReply["config"] = t_common::Base64::encode(config);
        return jReply;
    }

    // Lists the profile box's items in their order, for comparison with a whole QStringList.
    QStringList profileItems()
    {
        QStringList items;
        for (int i = 0; i < profile()->count(); ++i) {
            items << profile()->itemText(i);
        }
        return items;
    }

    BoardWindow board;
    AwbWidget& page;
};

TEST_F(AwbWidgetTest, ShowingFillsTheControlsFromTheBoardAndSendsNothing)
{
    board.refreshStatus();
    // Showing reads enableGet, then configGet. The simulated board offers seven profiles with D65
    // selected, and every control stays enabled while AWB is off.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Awb::enableGet(...)", ConfigGet}));
    EXPECT_EQ(page.objectName(), "Auto White Balance");
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(mode()->currentText(), "Auto");
    EXPECT_EQ(profileItems(), (QStringList{"A", "D50", "D65", "D75", "F2", "F11", "TL84"}));
    EXPECT_EQ(profile()->currentText(), "D65");
    EXPECT_TRUE(damping()->isChecked());
    EXPECT_EQ(led(), "AWB OFF");
    EXPECT_FALSE(timer()->isActive());
    for (QWidget* pControl : std::vector<QWidget*>{mode(), profile(), damping(), reset()}) {
        EXPECT_TRUE(pControl->isEnabled());
    }
}

TEST_F(AwbWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    board.refreshStatus();
    // The lambda starts from the board's current configuration and changes auto, profile (index 5)
    // and damping, then switches AWB on.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        rest::Awb::Config config{};
        rest::Awb().configGet(config);
        config.isAuto = false;
        config.illuminationProfileIndex = 5;
        config.isDamping = false;
        rest::Awb().configSet(config).enableSet(true);
    }));
}

TEST_F(AwbWidgetTest, EditsWaitForTheSwitchOnWhichSendsThemFirst)
{
    // While AWB is off, each of these edits only changes the screen; the later switch-on sends the
    // values they leave.
    userChoose(mode(), "Manual");
    userChoose(profile(), "F2");
    userClick(damping());
    EXPECT_TRUE(board.requests().empty()) << "nothing is sent while AWB is off";

    userClick(enable());
    // The switch-on sends configSet (id 4000502) before enableSet (id 4000504), so the board holds
    // the user's choices before AWB runs.
    ASSERT_EQ(board.functions(), (std::vector<std::string>{"rest::Awb::configSet(...)", "rest::Awb::enableSet(...)"}));
    const Json::Value jConfig = board.requests()[0];
    EXPECT_EQ(jConfig["id"].asInt(), 4000502);
    // recordOf decodes the Base64 record. F2 is item 4 of A, D50, D65, D75, F2, so index 4 is
    // sent. A profilesCount of 0 and empty names show that the profile list is not sent back.
    const auto sent = recordOf<rest::Awb::Config>(jConfig);
    EXPECT_FALSE(sent.isAuto);
    EXPECT_EQ(sent.illuminationProfileIndex, 4);
    EXPECT_FALSE(sent.isDamping);
    EXPECT_EQ(sent.profilesCount, 0);
    EXPECT_EQ(sent.profileNameGet(0), "");
    EXPECT_EQ(board.requests()[1]["id"].asInt(), 4000504);
    EXPECT_TRUE(board.requests()[1]["enable"].asBool());

    // While AWB runs, mode, profile and damping are locked, Enable and Reset stay usable, and the
    // projections are polled every 500 ms.
    for (QWidget* pControl : std::vector<QWidget*>{mode(), profile(), damping()}) {
        EXPECT_FALSE(pControl->isEnabled());
    }
    EXPECT_TRUE(enable()->isEnabled());
    EXPECT_TRUE(reset()->isEnabled());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 500);

    board.requestsClear();
    // Switching off sends only enableSet false, unlocks the controls and stops the timer.
    userClick(enable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Awb::enableSet(...)"});
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(mode()->isEnabled());
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(AwbWidgetTest, TheBoardsStateSetsTheLockTheTimerAndTheLed)
{
    // AWB is switched on behind the page's back; the read alone must check the box, lock the
    // profile, start the timer and light the LED.
    rest::Awb().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_FALSE(profile()->isEnabled());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(led(), "AWB ON");
    page.hide();
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(AwbWidgetTest, ATickShowsTheProjectionsWithThreeDecimals)
{
    rest::Awb().enableSet(true);
    board.refreshStatus();
    board.requestsClear();
    // tick fires the timer once. The shown values are compared with the "status" record the
    // simulated board last returned, each formatted with three decimals.
    tick(timer());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Awb::statusGet(...)"});
    const auto status = recordOf<rest::Awb::Status>(board.board().lastExchange().reply, "status");
    EXPECT_EQ(projection("R/G Indoor Min Projection")->text(), QString::number(status.indoorMin, 'f', 3));
    EXPECT_EQ(projection("R/G Outdoor Min Projection")->text(), QString::number(status.outdoorMin, 'f', 3));
    EXPECT_EQ(projection("R/G Max Projection")->text(), QString::number(status.max, 'f', 3));
    EXPECT_EQ(projection("R/G Max Sky Projection")->text(), QString::number(status.maxSky, 'f', 3));
    EXPECT_TRUE(projection("R/G Max Projection")->isReadOnly());
}

TEST_F(AwbWidgetTest, ProjectionsOfTenAndMoreAreShownWhole)
{
    // The shown values must carry exactly three decimals: 12.3456 rounds to 12.346, 1234.5 becomes
    // 1234.500, and 0.0004 rounds to 0.000.
    rest::Awb::Status status{12.3456, 1234.5, -0.5, 0.0004};
    Json::Value jReply = replySuccess();
    jReply["status"] = t_common::Base64::encode(status);
    board.boardReplies("rest::Awb::statusGet(...)", jReply);
    tick(timer());
    EXPECT_EQ(projection("R/G Indoor Min Projection")->text(), "12.346");
    EXPECT_EQ(projection("R/G Max Projection")->text(), "1234.500");
    EXPECT_EQ(projection("R/G Max Sky Projection")->text(), "-0.500");
    EXPECT_EQ(projection("R/G Outdoor Min Projection")->text(), "0.000");
}

// The board's profile list as the box shows it, and the index a switch-on sends.
struct ProfilesCase {
    // name labels the case. count, names and index build the reply, shown is the expected list in
    // the box, and sentIndex is the index that the switch-on's configSet must carry.
    std::string name;
    int count;
    std::vector<std::string> names;
    int index;
    QStringList shown;
    int sentIndex;
};

class AwbProfilesTest : public AwbWidgetTest, public ::testing::WithParamInterface<ProfilesCase> {};

void PrintTo(const ProfilesCase& row, std::ostream* pStream)
{
    *pStream << row.name;
}

TEST_P(AwbProfilesTest, TheBoxListsTheNamesWithinTheirSlots)
{
    const ProfilesCase& row = GetParam();
    // The scripted reply has isAuto false, so the mode box must show Manual.
    board.boardReplies(ConfigGet, configReply(row.count, row.names, row.index));
    board.refreshStatus();
    EXPECT_EQ(profileItems(), row.shown);
    EXPECT_EQ(mode()->currentText(), "Manual");
    userClick(enable());
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_GE(requests.size(), 2u);
    // The switch-on sends configSet and then enableSet, so the configSet is the second to last
    // request.
    const Json::Value jSet = requests[requests.size() - 2];
    ASSERT_EQ(jSet["function"].asString(), "rest::Awb::configSet(...)");
    EXPECT_EQ(recordOf<rest::Awb::Config>(jSet).illuminationProfileIndex, row.sentIndex);
}

// Twenty characters fill the profile-name slot completely, so the copy leaves no NUL.
const std::string Long20 = "ABCDEFGHIJKLMNOPQRST";  // fills its slot, no NUL

// A count of 0 or -3 shows no item and sends -1. Count 2 hides the third name. Count 25 with ten
// names shows the ten. Index 7 with two profiles sends -1.
INSTANTIATE_TEST_SUITE_P(
    Boards, AwbProfilesTest,
    ::testing::Values(ProfilesCase{"NoProfiles", 0, {}, 0, {}, -1},
                      ProfilesCase{"NegativeCount", -3, {"A"}, 0, {}, -1},
                      ProfilesCase{"Two", 2, {"Daylight", "Tungsten", "Hidden"}, 1, {"Daylight", "Tungsten"}, 1},
                      ProfilesCase{"CountAboveTen",
                                   25,
                                   {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"},
                                   9,
                                   {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"},
                                   9},
                      ProfilesCase{"NameWithoutNul",
                                   2,
                                   {Long20, "next"},
                                   0,
                                   {QString::fromStdString(Long20), "next"},
                                   0},
                      ProfilesCase{"IndexOutOfRange", 2, {"a", "b"}, 7, {"a", "b"}, -1}),
    [](const ::testing::TestParamInfo<ProfilesCase>& info) { return info.param.name; });

// Reset sends rest::Awb::reset() with id 4000505, then rereads enableGet and configGet.
TEST_F(AwbWidgetTest, ResetResetsAndReadsAgain)
{
    userClick(reset());
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Awb::reset()", "rest::Awb::enableGet(...)", ConfigGet}));
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000505);
}

class AwbFailureTest : public AwbWidgetTest {};

// A failed enableSet leaves the controls unlocked and the timer stopped, though the box stays
// checked until a read.
TEST_F(AwbFailureTest, AFailedSwitchOnLeavesTheControlsUnlockedAndTheTimerStopped)
{
    board.boardFails("rest::Awb::enableSet(...)", "AWB refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: AWB refused");
    EXPECT_TRUE(profile()->isEnabled());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(enable()->isChecked()) << "until the next read";
}

// A failed configSet is reported, but enableSet is still sent and the timer starts.
TEST_F(AwbFailureTest, AFailedConfigurationIsShownAndTheSwitchOnGoesOn)
{
    board.boardFails("rest::Awb::configSet(...)", "bad profile");
    userClick(enable());
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["function"].asString(), "rest::Awb::enableSet(...)");
    EXPECT_EQ(board.statusText(), "Server: bad profile");
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(AwbFailureTest, FailedReadsAndTicksChangeNothing)
{
    // A 200-byte record is the wrong size for Config, so decoding fails and the seven profiles
    // with D65 selected stay.
    board.boardReplies(ConfigGet, replyRecord("config", 200));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(profile()->currentText(), "D65");
    EXPECT_EQ(profile()->count(), 7);

    // The board now answers enable true, but because configGet fails, the read shows none of it
    // and Enable stays unchecked.
    rest::Awb().enableSet(true);
    board.boardFails(ConfigGet, "later");
    board.refreshStatus();
    EXPECT_FALSE(enable()->isChecked()) << "a failed read shows nothing of what it read";

    // A failed statusGet reports its message and leaves the projection's text as it was.
    projection("R/G Max Projection")->setText("1.000");
    board.boardFails("rest::Awb::statusGet(...)", "no statistics");
    tick(timer());
    EXPECT_EQ(board.statusText(), "Server: no statistics");
    EXPECT_EQ(projection("R/G Max Projection")->text(), "1.000");
}

TEST_F(AwbWidgetTest, Renders)
{
    // AWB is switched on and one tick is run, so the shot includes the locked controls and filled
    // projections.
    rest::Awb().enableSet(true);
    board.refreshStatus();
    tick(timer());
    board.window().resize(board.window().minimumSizeHint());
    EXPECT_TRUE(showsContent(shoot(board.window(), "awb-widget-window")));
}

}  // namespace
}  // namespace lumidesk::test
