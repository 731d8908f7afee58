// The dewarp page with the real calibration library: photographs of a
// target, rendered through a known lens, go in through the file chooser;
// the camera the library finds goes to the board, and the file it writes
// reads back on the tuning page.

#include "board-window.h"
#include "config/config.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "user-actions.h"

#include "module/dewarp-calibration-widget.h"
#include "module/dewarp-tuning-widget.h"
#include "module/dewarp-widget.h"
#include "synthetic-target.h"

#include <rest/dewarp.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace lumidesk::test {
namespace {

// One row: the library's pattern and mode for the generated views, the page buttons that choose
// the same, and the corner counts given both to the generator and to the page.
struct Case {
    const char* name;
    clb::Merrow::Pattern pattern;
    clb::Merrow::Mode mode;
    const char* patternButton;
    const char* modeButton;
    int width;
    int height;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

// The fixture holds no state; each test builds its own board window.
class DewarpRealLibraryTest : public ::testing::TestWithParam<Case> {};

TEST_P(DewarpRealLibraryTest, ACalibrationFromImagesReachesTheBoardAndItsFileReadsBack)
{
    const Case& c = GetParam();
    clb::synthetic::TargetOptions options;
    options.pattern = c.pattern;
    options.mode = c.mode;
    options.width = c.width;
    options.height = c.height;
    options.views = 8;
    // Images go into the working directory, prefixed with the row's name so the rows do not
    // overwrite each other.
    options.folder = QDir::currentPath().toStdString();
    options.prefix = c.name;
    const clb::synthetic::TargetViews views = clb::synthetic::targetViewsWrite(options);
    QStringList images;
    for (const std::string& path : views.paths) {
        images << QString::fromStdString(path);
    }

    BoardWindow board{{{"Dewarp"}}};
    auto& page = board.showPage<DewarpWidget>("Dewarp");
    auto* pCalibration = page.findChild<DewarpCalibrationWidget*>();
    auto* pTuning = page.findChild<DewarpTuningWidget*>();
    ASSERT_TRUE(pCalibration && pTuning);
    userClick(controlOf<QRadioButton>(*pCalibration, c.patternButton));
    userClick(controlOf<QRadioButton>(*pCalibration, c.modeButton));
    userType(beside<QSpinBox>(*pCalibration, "Horizontal"), QString::number(c.width));
    userType(beside<QSpinBox>(*pCalibration, "Vertical"), QString::number(c.height));
    // Cleared so only requests caused by the calibration are counted.
    board.requestsClear();

    ModalWatcher modals;
    // The chooser answers with every view; the checks right after the click expect the calibration
    // and the send to have finished by then.
    modals.then(ModalWatcher::chooseFiles(images));
    userClick(buttonOf(*pCalibration, "Select Images to Calibrate"));

    // The status text is printed on failure to show why nothing was sent.
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"}) << board.statusText().toStdString();
    const auto sets = requestsOf(board, "rest::Dewarp::configSet");
    const auto sent = recordOf<rest::Dewarp::Config>(sets.back());
    const double* truth = views.camera.matrix;
    const auto& camera = sent.distortionMap[0].camera_matrix;
    // In a row-major camera matrix these are fx, cx, fy and cy. The other elements are 0 or 1,
    // where a tolerance relative to the true value would be zero.
    for (int i : {0, 2, 4, 5}) {
        EXPECT_NEAR(camera[i], truth[i], 0.01 * truth[i]) << "camera matrix element " << i;
    }
    // Only the first two coefficients are compared, within an absolute 0.05.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(sent.distortionMap[0].distortion_coeff[i], views.camera.coefficients[i], 0.05)
            << "coefficient " << i;
    }

    // The library wrote its file into the calibration folder of the
    // preferences; the tuning page's Perspective tab reads it back.
    const QDir folder(config.preferences.calibration.path);
    // QDir::Time sorts newest first, so written[0] is the latest file.
    const QStringList written = folder.entryList({"dewarp_*.yml"}, QDir::Files, QDir::Time);
    ASSERT_FALSE(written.isEmpty()) << folder.path().toStdString();
    auto* pTabs = pTuning->findChild<QTabWidget*>();
    ASSERT_NE(pTabs, nullptr);
    // The Perspective tab is expected at index 2; dynamic_cast gives null for any other widget
    // there.
    auto* pPerspective = dynamic_cast<DewarpTuningWidget::PerspectiveWidget*>(pTabs->widget(2));
    ASSERT_NE(pPerspective, nullptr);
    userChooseTab(pTabs, "Perspective");
    board.requestsClear();
    modals.then(ModalWatcher::chooseFile(folder.absoluteFilePath(written[0])));
    userClick(pPerspective->pPushButtonLoadFile);
    // Reading a file back sends nothing to the board.
    EXPECT_TRUE(board.requests().empty());
    for (int i = 0; i < 9; ++i) {
        // The file read back must match what was sent, to within 1e-6.
        EXPECT_NEAR(pPerspective->pDoubleSpinBoxes3x3[i]->value(), camera[i], 1e-6) << "element " << i;
    }
}

// Between them, the two rows cover both lens models and two of the three patterns.
INSTANTIATE_TEST_SUITE_P(Targets, DewarpRealLibraryTest,
                         ::testing::Values(Case{"fisheye_chessboard", clb::Merrow::Chessboard, clb::Merrow::Fisheye,
                                                "Chessboard", "Fisheye", 9, 7},
                                           Case{"wide_angle_circles", clb::Merrow::Circles, clb::Merrow::WideAngle,
                                                "Circles", "Wide Angle", 7, 6}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumidesk::test
