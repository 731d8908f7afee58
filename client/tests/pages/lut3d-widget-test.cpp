// The "LUT 3D" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "user-actions.h"

#include "module/lut3d-widget.h"

#include <rest/lut3d.h>

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

class Lut3dWidgetTest : public ::testing::Test {
public:
    Lut3dWidgetTest()
    {
        page = &board.showPage<Lut3dWidget>("LUT 3D");
        // Drops the requests made while showing the page, so each test counts only its own.
        board.requestsClear();
    }

    QCheckBox* enableBox() { return page->findChild<QCheckBox*>(); }

    BoardWindow board{{{"LUT 3D"}}};
    Lut3dWidget* page = nullptr;
};

TEST_F(Lut3dWidgetTest, OffersOnlyItsEnableBox)
{
    EXPECT_EQ(page->objectName(), "LUT 3D");
    EXPECT_EQ(enableBox()->text(), "Enable 3DLUT");
    // Every push button on the page is hidden, leaving the enable box as the only control.
    for (QPushButton* pButton : page->findChildren<QPushButton*>()) {
        EXPECT_FALSE(pButton->isVisible()) << pButton->text().toStdString();
    }
}

TEST_F(Lut3dWidgetTest, ShowingReadsTheStateAndSendsNothing)
{
    // Turns the simulated board on directly, then clears that request so only the page's read is
    // counted.
    rest::Lut3d().enableSet(true);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Lut3d::enableGet(...)"});
    EXPECT_TRUE(enableBox()->isChecked());
}

TEST_F(Lut3dWidgetTest, AReadThatChangesTheStateSendsNothingBack)
{
    // The board is switched on between reads, so the next read must change the box without sending
    // anything.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { rest::Lut3d().enableSet(true); }));
}

TEST_F(Lut3dWidgetTest, TheBoxSendsTheStateAndLocksNothing)
{
    // The box starts unchecked: the first click sends true and the second sends false, each as a
    // single request, and the box stays usable.
    for (bool isOn : {true, false}) {
        board.requestsClear();
        userClick(enableBox());
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Lut3d::enableSet(...)");
        EXPECT_EQ(request["id"].asInt(), 4002502);
        EXPECT_EQ(request["enable"].asBool(), isOn);
        EXPECT_TRUE(enableBox()->isEnabled());
    }
}

TEST_F(Lut3dWidgetTest, AFailedEnableKeepsTheUsersStateUntilTheNextRead)
{
    // The board refuses the state and stays off.
    board.boardFails("rest::Lut3d::enableSet(...)", "no LUT loaded");
    Json::Value jOff;
    // The state comes back as the number 0, which the page shows as off.
    jOff["enable"] = 0;
    board.boardReplies("rest::Lut3d::enableGet(...)", replySuccess(jOff));
    userClick(enableBox());
    EXPECT_EQ(board.statusText(), "Server: no LUT loaded");
    // After the refusal the box still shows the user's click, and only the next read brings back
    // the board's off state.
    EXPECT_TRUE(enableBox()->isChecked());
    board.refreshStatus();
    EXPECT_FALSE(enableBox()->isChecked());
}

TEST_F(Lut3dWidgetTest, RendersReadably)
{
    // The page, shot at its smallest size, must still show content.
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-lut3d")));
}

}  // namespace
}  // namespace lumidesk::test
