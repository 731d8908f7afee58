// The "Calibration" page of "Dewarp": the parameters it hands the
// calibration library, and what becomes of the library's answer.

#include "dewarp-test-support.h"

#include "config/config.h"
#include "main-window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace lumidesk::test {
namespace {

// `count` image files in a folder of the test's own, in name order.
QStringList images(int count, const QString& folder = "views")
{
    // Creates the folder if it is missing and reuses it if not, so a second call with the same
    // folder rewrites view-1.jpg onward.
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        // Names run from view-1.jpg to view-<count>.jpg, and the paths are collected in that same
        // order.
        QFile file(QDir(folder).absoluteFilePath(QString("view-%1.jpg").arg(i)));
        // EXPECT rather than ASSERT: a failed open is recorded, but the loop goes on and the path
        // is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are not a picture; these tests only check the paths the page hands on, so any
        // content does.
        file.write("not really a picture");
        // fileName() gives back the absolute path passed to the constructor, so the list holds
        // absolute paths.
        paths << file.fileName();
    }
    return paths;
}

// DewarpBoard supplies what the tests use unqualified (calibration, board, library, calibrate,
// userClick and the rest). gtest builds a fresh fixture for each test, so no state carries from
// one test to the next.
class DewarpCalibrationTest : public ::testing::Test, public DewarpBoard {
public:
    // Both boxes are found by the label beside them, so renaming a label breaks these lookups.
    QSpinBox* horizontal() { return beside<QSpinBox>(*calibration, "Horizontal"); }
    QSpinBox* vertical() { return beside<QSpinBox>(*calibration, "Vertical"); }
    // Buttons are found by their visible text, and checked() dereferences the result without a
    // null check.
    QAbstractButton* button(const QString& text) { return buttonOf(*calibration, text); }
    bool checked(const QString& text) { return button(text)->isChecked(); }
};

TEST_F(DewarpCalibrationTest, StartsWithTheDefaultTargetAndReadsNothing)
{
    EXPECT_EQ(calibration->objectName(), "Dewarp");
    EXPECT_TRUE(calibration->isVisible()) << "the first page of the Module box";
    EXPECT_TRUE(board.requests().empty()) << "the page has no reads of its own";
    EXPECT_EQ(board.statusText(), "Request update...");
    const Led led = ledOf(board);
    EXPECT_FALSE(led.isGreen || led.isRed);
    EXPECT_TRUE(led.tip.isEmpty());

    // 9 by 7 is the default, inside the 5 to 10 range checked below.
    EXPECT_EQ(horizontal()->value(), 9);
    EXPECT_EQ(vertical()->value(), 7);
    EXPECT_TRUE(checked("Chessboard"));
    EXPECT_FALSE(checked("Acircles") || checked("Circles"));
    EXPECT_TRUE(checked("Fisheye"));
    EXPECT_FALSE(checked("Wide Angle"));
    // The three fisheye options start on and the three wide-angle ones start off; the expected
    // flags of TheLibraryGetsTheChosenTargetAndModel rely on these defaults.
    for (const char* option : {"Check Condition Number", "Fix Skew", "Recompute Extrinsic"}) {
        EXPECT_TRUE(checked(option)) << option;
    }
    for (const char* option : {"Fix Aspect Ratio", "Fix Principal Point", "Zero Tangential Distortion"}) {
        EXPECT_FALSE(checked(option)) << option;
    }
    EXPECT_TRUE(groupOf(*calibration, "Fisheye")->isVisible());
    EXPECT_FALSE(groupOf(*calibration, "Wide Angle")->isVisible());
}

TEST_F(DewarpCalibrationTest, TheLensModelShowsOnlyItsOptions)
{
    // Choosing a model swaps which option group is visible, while the pattern choice stays as it
    // was.
    userClick(controlOf<QRadioButton>(*calibration, "Wide Angle"));
    EXPECT_TRUE(groupOf(*calibration, "Wide Angle")->isVisible());
    EXPECT_FALSE(groupOf(*calibration, "Fisheye")->isVisible());
    EXPECT_TRUE(checked("Chessboard")) << "the pattern is a group of its own";

    userClick(controlOf<QRadioButton>(*calibration, "Fisheye"));
    EXPECT_TRUE(groupOf(*calibration, "Fisheye")->isVisible());
    EXPECT_FALSE(groupOf(*calibration, "Wide Angle")->isVisible());
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(DewarpCalibrationTest, TheCornerBoxesStayWithinFiveToTen)
{
    // A number out of range is not taken: the box keeps its value.
    struct Case {
        const char* typed;
        int shown;
    };
    // Traced: 6 is taken; 12 and 3 leave 6; 10 is taken, 11 leaves 10; 5 is taken, 4 leaves 5.
    // Each rejected entry follows an accepted one, so it is clear which value it must keep.
    for (const Case& c : {Case{"6", 6}, Case{"12", 6}, Case{"3", 6}, Case{"10", 10}, Case{"11", 10}, Case{"5", 5},
                          Case{"4", 5}}) {
        SCOPED_TRACE(c.typed);
        userType(horizontal(), c.typed);
        EXPECT_EQ(horizontal()->value(), c.shown);
    }
    // Key clicks go to the focused widget, so the box needs focus first.
    vertical()->setFocus();
    // Eight steps down from 7 would reach -1 without a floor; the box stops at 5. Eight steps up
    // from 5 then stop at 10.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(vertical(), Qt::Key_Down);
    }
    EXPECT_EQ(vertical()->value(), 5);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(vertical(), Qt::Key_Up);
    }
    EXPECT_EQ(vertical()->value(), 10);
}

TEST_F(DewarpCalibrationTest, CancellingTheChooserCallsNothing)
{
    QSignalSpy done(calibration, &DewarpCalibrationWidget::calibrationDone);
    // An empty list is what a cancelled chooser yields.
    calibrate({});
    EXPECT_TRUE(library.calls.empty());
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(board.requests().empty());
    // No override cursor is left behind: either none was set or it was restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The target, the lens model and its options as the user sets them; the
// options of the other model never reach the library (both share three
// bytes).
TEST_F(DewarpCalibrationTest, TheLibraryGetsTheChosenTargetAndModel)
{
    using P = clb::Merrow::Pattern;
    struct Case {
        const char* pattern;
        const char* mode;
        std::vector<const char*> clicks;  // after choosing the model
        P sent;
        clb::Merrow::Mode sentMode;
        // Flags follow the model's three options in page order: fisheye isCheckCond, isFixSkew,
        // isRecomputeExtrinsic; wide-angle isFixAspectRatio, isFixPrincipalPoint,
        // isZeroTangentDist.
        bool flags[3];
    };
    // Worked: fisheye starts all on, so clicking Fix Skew gives {true, false, true}; wide-angle
    // starts all off, so Fix Aspect Ratio plus Zero Tangential Distortion gives {true, false,
    // true}.
    const Case cases[] = {
        {"Chessboard", "Fisheye", {}, clb::Merrow::Chessboard, clb::Merrow::Fisheye, {true, true, true}},
        {"Acircles", "Wide Angle", {"Fix Principal Point"}, clb::Merrow::Acircles, clb::Merrow::WideAngle,
         {false, true, false}},
        {"Circles", "Fisheye", {"Fix Skew"}, clb::Merrow::Circles, clb::Merrow::Fisheye, {true, false, true}},
        {"Chessboard", "Wide Angle", {"Fix Aspect Ratio", "Zero Tangential Distortion"}, clb::Merrow::Chessboard,
         clb::Merrow::WideAngle, {true, false, true}},
    };
    // A single image is enough to get one library call per case.
    const QStringList one = images(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.mode);
        // Cleared so each case sees only its own call.
        library.calls.clear();
        userClick(button(c.pattern));
        userClick(button(c.mode));
        for (const char* click : c.clicks) {
            userClick(button(click));
        }
        calibrate(one);
        ASSERT_EQ(library.calls.size(), 1u);
        const clb::Merrow::DewarpParameters& sent = library.calls[0];
        EXPECT_EQ(sent.pattern, c.sent);
        EXPECT_EQ(sent.mode, c.sentMode);
        if (c.sentMode == clb::Merrow::Fisheye) {
            EXPECT_EQ(sent.modeConfig.fisheye.isCheckCond, c.flags[0]);
            EXPECT_EQ(sent.modeConfig.fisheye.isFixSkew, c.flags[1]);
            EXPECT_EQ(sent.modeConfig.fisheye.isRecomputeExtrinsic, c.flags[2]);
        } else {
            EXPECT_EQ(sent.modeConfig.wideAngle.isFixAspectRatio, c.flags[0]);
            EXPECT_EQ(sent.modeConfig.wideAngle.isFixPrincipalPoint, c.flags[1]);
            EXPECT_EQ(sent.modeConfig.wideAngle.isZeroTangentDist, c.flags[2]);
        }
        // Back to the options as they were, for the next case.
        for (const char* click : c.clicks) {
            // Pattern and model are clicked explicitly in every case, so only the option toggles
            // need undoing.
            userClick(button(click));
        }
    }
}

TEST_F(DewarpCalibrationTest, TheLibraryGetsTheImagesCornersAndAFileInTheCalibrationFolder)
{
    QDir().mkpath("calibrations");
    // The expected name prefix below is built from this path, so it must be absolute.
    config.preferences.calibration.path = QDir("calibrations").absolutePath();
    // 6 and 10 are both within range, so both are taken.
    userType(horizontal(), "6");
    userType(vertical(), "10");
    const QStringList five = images(5);

    // before and after bracket the call, so the time in the file name must fall between them.
    const QDateTime before = QDateTime::currentDateTime();
    calibrate(five);
    const QDateTime after = QDateTime::currentDateTime();

    ASSERT_EQ(library.calls.size(), 1u);
    const clb::Merrow::DewarpParameters& sent = library.calls[0];
    EXPECT_EQ(sent.width, 6);
    EXPECT_EQ(sent.height, 10);
    // frameNumbers is the number of images chosen.
    EXPECT_EQ(sent.frameNumbers, 5);
    EXPECT_FLOAT_EQ(sent.aspectRatio, 1.0f);
    std::vector<std::string> expected;
    for (const QString& path : five) {
        expected.push_back(path.toStdString());
    }
    EXPECT_EQ(sent.images, expected) << "in the order chosen";

    // "<folder>/dewarp_<local time of the start>.yml"
    const QString name = QString::fromStdString(sent.outputFileName);
    const QString prefix = config.preferences.calibration.path + "/dewarp_";
    ASSERT_TRUE(name.startsWith(prefix) && name.endsWith(".yml")) << sent.outputFileName;
    // mid() strips the prefix and chopped(4) drops ".yml"; a remainder that does not match the
    // format gives an invalid QDateTime.
    const QDateTime started = QDateTime::fromString(name.mid(prefix.size()).chopped(4), "yyyy-MM-dd_HH-mm-ss");
    ASSERT_TRUE(started.isValid()) << sent.outputFileName;
    // Compared in whole seconds because the name has no milliseconds; toSecsSinceEpoch truncates
    // both bounds the same way.
    EXPECT_GE(started.toSecsSinceEpoch(), before.toSecsSinceEpoch());
    EXPECT_LE(started.toSecsSinceEpoch(), after.toSecsSinceEpoch());

    // What the page leaves to the library's defaults.
    const clb::Merrow::DewarpParameters defaults;
    EXPECT_EQ(sent.squareSize, defaults.squareSize);
    EXPECT_EQ(sent.delay, defaults.delay);
    EXPECT_EQ(sent.isWritePoints, defaults.isWritePoints);
    EXPECT_EQ(sent.isWriteExtrinsic, defaults.isWriteExtrinsic);
    EXPECT_EQ(sent.isFlipVertical, defaults.isFlipVertical);
    EXPECT_EQ(sent.isVideoFile, defaults.isVideoFile);
    EXPECT_EQ(sent.isUndistortImage, defaults.isUndistortImage);
    EXPECT_EQ(sent.isShowUndistorted, defaults.isShowUndistorted);
    EXPECT_EQ(sent.cameraId, defaults.cameraId);
    EXPECT_EQ(sent.inputFileName, defaults.inputFileName);
    EXPECT_FALSE(QFile::exists(name)) << "the library writes the file, not the page";
}

TEST_F(DewarpCalibrationTest, CalibrationsInOneSecondShareTheirFileName)
{
    // Under a clock the test sets: two runs in one second, then one in the
    // next.
    const QDateTime start(QDate(2026, 12, 15), QTime(9, 41, 7, 20));
    // now is captured by reference, so each later assignment changes what the page's clock
    // returns.
    QDateTime now = start;
    calibration->clockSet([&now] { return now; });
    const QStringList two = images(2);
    calibrate(two);
    // 20 ms + 970 ms = 990 ms, still within second 07; 20 ms + 980 ms = 1000 ms, which is second
    // 08. Names keep only whole seconds, so the first two runs collide and the third does not.
    now = start.addMSecs(970);
    calibrate(two);
    now = start.addMSecs(980);
    calibrate(two);
    ASSERT_EQ(library.calls.size(), 3u);
    // Only the file part of the name is fixed; the folder is whatever the preferences hold.
    const QString folder = config.preferences.calibration.path;
    EXPECT_EQ(library.calls[0].outputFileName, (folder + "/dewarp_2026-12-15_09-41-07.yml").toStdString());
    EXPECT_EQ(library.calls[1].outputFileName, library.calls[0].outputFileName);
    EXPECT_EQ(library.calls[2].outputFileName, (folder + "/dewarp_2026-12-15_09-41-08.yml").toStdString());
}

// A result goes to the tuning page, which shows it and sends it at once,
// while the calibration page stays in view; the GUI thread is busy under
// a wait cursor meanwhile. What the library returns does not matter.
TEST_F(DewarpCalibrationTest, AResultIsShownAndSentAtOnceUnderAWaitCursor)
{
    library.returned = -7;
    QSignalSpy done(calibration, &DewarpCalibrationWidget::calibrationDone);
    calibrate(images(3));

    ASSERT_EQ(done.count(), 1);
    // library.cursors records the override cursor active during each call: one call, under a wait
    // cursor.
    ASSERT_EQ(library.cursors.size(), 1u);
    EXPECT_EQ(library.cursors[0], Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
    EXPECT_TRUE(calibration->isVisible());
    // The module selector still shows Calibration: a result does not switch pages.
    EXPECT_EQ(module()->currentText(), "Calibration");

    // Only configSet reaches the board, with no reads before or after it.
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
    const rest::Dewarp::Config sent = lastConfig(board);
    // The one 3x3 result matrix goes into camera_matrix and perspective_matrix and into the tuning
    // page's boxes.
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(sent.distortionMap[0].camera_matrix[i], library.result.matrix[i]) << i;
        EXPECT_DOUBLE_EQ(sent.distortionMap[0].perspective_matrix[i], library.result.matrix[i]) << i;
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[i]->value(), library.result.matrix[i]) << i;
    }
    // Only the first four coefficients are compared; 8x1 boxes from index 4 on are not checked.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[i], library.result.coefficients[i]) << i;
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[i]->value(), library.result.coefficients[i]) << i;
    }
}

TEST_F(DewarpCalibrationTest, AFailingLibraryIsReportedAndNothingFollows)
{
    library.failure = "Dewarp calibration failed: the pattern was found in none of the images";
    QSignalSpy done(calibration, &DewarpCalibrationWidget::calibrationDone);
    calibrate(images(2));
    // The library's failure text reaches the status bar unchanged.
    EXPECT_EQ(board.statusText(), QString::fromStdString(library.failure));
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(board.requests().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back after a failure too";
    // All zero: the tuning page still shows its starting values.
    for (QDoubleSpinBox* pBox : distortion()->pDoubleSpinBoxes3x3) {
        EXPECT_EQ(pBox->value(), 0) << "the tuning page is unchanged";
    }
}

TEST_F(DewarpCalibrationTest, AFailedSendOfTheResultIsReportedHere)
{
    // boardFails makes the named call fail with this message, which the status bar shows after
    // "Server: ".
    board.boardFails("rest::Dewarp::configSet(...)", "dewarp busy");
    calibrate(images(1));
    EXPECT_EQ(board.statusText(), "Server: dewarp busy");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The library was still called once; the failure comes after calibration, when the result is
    // sent.
    EXPECT_EQ(library.calls.size(), 1u);
}

TEST_F(DewarpCalibrationTest, RendersReadably)
{
    // The capture saved as dewarp-calibration must show content.
    EXPECT_TRUE(showsContent(shootSmallest(board, "dewarp-calibration")));
}

}  // namespace
}  // namespace lumidesk::test
