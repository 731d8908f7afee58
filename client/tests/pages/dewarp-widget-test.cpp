// The "Dewarp" page: the calibration and tuning pages behind the "Module"
// box, and the way from a calibration to the board.

#include "dewarp-test-support.h"

#include "module/page-registry.h"

#include <QStackedWidget>

#include <vector>

namespace lumidesk::test {
namespace {

// The path of an empty view "views/one.jpg" in the working directory (the
// calibration library of these tests reads no picture), or "" when it
// cannot be made.
QString emptyView()
{
    QDir().mkpath("views");
    QFile image(QDir("views").absoluteFilePath("one.jpg"));
    if (!image.open(QIODevice::WriteOnly)) {
        return QString();
    }
    image.close();
    return QFileInfo(image).absoluteFilePath();
}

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
    const QString path = emptyView();
    ASSERT_FALSE(path.isEmpty());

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

// The tuning page builds its controls when it is first shown. A
// calibration that comes before that builds them on its way: the result is
// shown there and sent at once, the tuning page stays out of view, and the
// board gets the record a tuning page built beforehand sends.
TEST(DewarpHandOver, ACalibrationReachesATuningPageNeverShown)
{
    const QString path = emptyView();
    ASSERT_FALSE(path.isEmpty());

    // The record sent, the boxes' values and the result, with the tuning
    // page built before the calibration or not.
    struct HandedOver {
        rest::Dewarp::Config sent;
        std::vector<double> shown;
        clb::Merrow::DewarpResult result;
    };
    const auto handOver = [&path](bool isBuiltBefore) {
        DewarpBoard dewarp;
        EXPECT_FALSE(dewarp.tuning->isBuilt()) << "the tuning page has not been shown";
        EXPECT_EQ(dewarp.tuning->findChild<QTabWidget*>(), nullptr);
        if (isBuiltBefore) {
            dewarp.tuning->ensureBuilt();
        }
        dewarp.calibrate({path});
        EXPECT_EQ(dewarp.board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
        EXPECT_FALSE(dewarp.tuning->isVisible());
        EXPECT_TRUE(dewarp.calibration->isVisible());
        EXPECT_TRUE(dewarp.tuning->isBuilt());
        HandedOver handed{lastConfig(dewarp.board), {}, dewarp.library.result};
        for (QDoubleSpinBox* pBox : dewarp.distortion()->pDoubleSpinBoxes3x3) {
            handed.shown.push_back(pBox->value());
        }
        for (QDoubleSpinBox* pBox : dewarp.distortion()->pDoubleSpinBoxes8x1) {
            handed.shown.push_back(pBox->value());
        }
        return handed;
    };
    const HandedOver lazily = handOver(false);
    const HandedOver built = handOver(true);

    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(lazily.sent.distortionMap[0].camera_matrix[i], lazily.result.matrix[i]) << i;
        EXPECT_DOUBLE_EQ(lazily.shown[size_t(i)], lazily.result.matrix[i]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(lazily.sent.distortionMap[0].distortion_coeff[i], lazily.result.coefficients[i]) << i;
        EXPECT_DOUBLE_EQ(lazily.shown[size_t(9 + i)], lazily.result.coefficients[i]) << i;
    }
    EXPECT_TRUE(sameBytes(lazily.sent, built.sent));
    EXPECT_EQ(lazily.shown, built.shown);
}

}  // namespace
}  // namespace lumidesk::test
