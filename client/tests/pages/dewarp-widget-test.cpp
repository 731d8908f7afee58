// The "Dewarp" page: the calibration and tuning pages behind the "Module"
// box, and the way from a calibration to the board.

#include "dewarp-test-support.h"

#include "module/page-registry.h"

#include <QStackedWidget>

namespace lumidesk::test {
namespace {

class DewarpWidgetTest : public ::testing::Test, public DewarpBoard {
};

TEST_F(DewarpWidgetTest, HoldsTheCalibrationPageThenTheTuningPage)
{
    EXPECT_EQ(page->objectName(), "Dewarp");
    ASSERT_EQ(module()->count(), 2);
    EXPECT_EQ(module()->itemText(0), "Calibration");
    EXPECT_EQ(module()->itemText(1), "Tuning");
    EXPECT_EQ(module()->currentIndex(), 0);
    EXPECT_TRUE(calibration->isVisible());
    EXPECT_FALSE(tuning->isVisible());
    // Both pages belong to the page's stack, and go with it.
    auto* pStack = page->findChild<QStackedWidget*>();
    ASSERT_NE(pStack, nullptr);
    EXPECT_EQ(pStack->indexOf(calibration), 0);
    EXPECT_EQ(pStack->indexOf(tuning), 1);
    EXPECT_TRUE(page->isAncestorOf(calibration) && page->isAncestorOf(tuning));
}

TEST_F(DewarpWidgetTest, OnlyTheTuningPageReadsTheBoard)
{
    EXPECT_TRUE(board.requests().empty());
    choose("Tuning");
    EXPECT_TRUE(tuning->isVisible());
    EXPECT_FALSE(calibration->isVisible());
    EXPECT_TRUE(onlyReads(board));
    EXPECT_FALSE(board.requests().empty());

    board.requestsClear();
    choose("Calibration");
    EXPECT_TRUE(board.requests().empty());
    board.refreshStatus();
    EXPECT_TRUE(board.requests().empty()) << "the hidden tuning page does not read";
}

// The page container makes the page for "Dewarp" without handing it a name.
TEST_F(DewarpWidgetTest, IsRegisteredUnderItsPageName)
{
    PageRegistry& registry = PageRegistry::instance();
    ASSERT_TRUE(registry.contains("Dewarp"));
    std::unique_ptr<AbstractWidget> created(registry.create("Dewarp"));
    ASSERT_NE(dynamic_cast<DewarpWidget*>(created.get()), nullptr);
    EXPECT_EQ(created->objectName(), "Dewarp");
    EXPECT_FALSE(registry.contains("dewarp"));
}

// A calibration reaches the tuning page and the board while the
// calibration page stays in view, and again after the tuning page has
// been looked at.
TEST_F(DewarpWidgetTest, EachCalibrationIsSentWhicheverPageIsShown)
{
    QDir().mkpath("views");
    QFile image(QDir("views").absoluteFilePath("one.jpg"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    const QString path = QFileInfo(image).absoluteFilePath();

    calibrate({path});
    EXPECT_EQ(module()->currentText(), "Calibration");
    ASSERT_EQ(requestsOf(board, "rest::Dewarp::configSet").size(), 1u);
    EXPECT_DOUBLE_EQ(lastConfig(board).distortionMap[0].camera_matrix[0], library.result.matrix[0]);

    choose("Tuning");
    choose("Calibration");
    board.requestsClear();
    library.result.matrix[0] = 900.5;
    calibrate({path});
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
    EXPECT_DOUBLE_EQ(lastConfig(board).distortionMap[0].camera_matrix[0], 900.5);
    EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[0]->value(), 900.5);
}

}  // namespace
}  // namespace lumidesk::test
