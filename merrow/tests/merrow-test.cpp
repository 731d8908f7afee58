// The calibration on synthetic views rendered through a known camera: each
// pattern and lens model recovers the camera, the result and the file agree,
// and every failure leaves the result and the output file alone.

#include "clb/merrow.h"
#include "result-check.h"
#include "synthetic-target.h"
#include "test-environment.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using clb::Merrow;
using clb::test::fileText;
using clb::test::fileWrite;
using clb::test::isSame;
using clb::test::sentinel;
namespace synthetic = clb::synthetic;

synthetic::TargetViews viewsWrite(Merrow::Pattern pattern, Merrow::Mode mode, int count,
                                  const std::string& prefix = "view")
{
    synthetic::TargetOptions options;
    options.pattern = pattern;
    options.mode = mode;
    options.views = count;
    options.prefix = prefix;
    return synthetic::targetViewsWrite(options);
}

Merrow::DewarpParameters parametersFor(Merrow::Pattern pattern, Merrow::Mode mode,
                                       const std::vector<std::string>& images)
{
    Merrow::DewarpParameters parameters;
    parameters.pattern = pattern;
    parameters.mode = mode;
    if (mode == Merrow::WideAngle) {
        parameters.modeConfig.wideAngle = {false, false, false};
    }
    parameters.images = images;
    parameters.frameNumbers = static_cast<int32_t>(images.size());
    parameters.outputFileName = "calibration.yml";
    return parameters;
}

// The lens's radial mapping in pixels: focal length times the distorted
// normalised radius of u (the undistorted radius for the wide angle, the
// angle off the axis for the fisheye), tangential terms aside.
double radialPixels(const Merrow::DewarpResult& camera, Merrow::Mode mode, double u)
{
    const double* k = camera.coefficients;
    const double u2 = u * u;
    const double factor = mode == Merrow::Fisheye ? 1.0 + u2 * (k[0] + u2 * (k[1] + u2 * (k[2] + u2 * k[3])))
                                                  : 1.0 + u2 * (k[0] + u2 * k[1]);
    return camera.matrix[0] * u * factor;
}

// The largest u at which the views saw a target point.
double coveredMax(const synthetic::TargetViews& views, const synthetic::TargetOptions& options)
{
    double largest = 0.0;
    for (const synthetic::Pose& pose : views.poses) {
        cv::Matx33d rotation;
        cv::Rodrigues(cv::Vec3d(pose.rotation.data()), rotation);
        for (const auto& point : synthetic::boardPoints(options)) {
            const cv::Vec3d seen = rotation * cv::Vec3d(point[0], point[1], point[2]) +
                                   cv::Vec3d(pose.translation.data());
            const double r = std::hypot(seen[0], seen[1]) / seen[2];
            largest = std::max(largest, options.mode == Merrow::Fisheye ? std::atan(r) : r);
        }
    }
    return largest;
}

struct RecoveryCase {
    const char* name;
    Merrow::Pattern pattern;
    Merrow::Mode mode;
    bool options[3];            // the chosen model's three flags, in record order
    bool isPrincipalCentred;    // the true principal point at the image centre
    int width = 9;
    int height = 7;
};

// Names the case in test output (and in the test names that CTest lists).
void PrintTo(const RecoveryCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class MerrowRecovery : public ::testing::TestWithParam<RecoveryCase> {};

// Each pattern with each lens model: the focal lengths and the principal
// point within 1 %, the lens's radial mapping within half a pixel over the
// field the views cover, and the model's leading coefficients close to the
// truth.
TEST_P(MerrowRecovery, RecoversTheCamera)
{
    const RecoveryCase& c = GetParam();
    synthetic::TargetOptions options;
    options.pattern = c.pattern;
    options.mode = c.mode;
    options.width = c.width;
    options.height = c.height;
    options.camera = synthetic::cameraDefault(c.mode, options.imageWidth, options.imageHeight);
    options.hasCamera = true;
    if (c.isPrincipalCentred) {
        options.camera.matrix[2] = 0.5 * (options.imageWidth - 1);
        options.camera.matrix[5] = 0.5 * (options.imageHeight - 1);
    }
    const synthetic::TargetViews views = synthetic::targetViewsWrite(options);
    const Merrow::DewarpResult& truth = views.camera;

    Merrow::DewarpParameters parameters = parametersFor(c.pattern, c.mode, views.paths);
    parameters.width = c.width;
    parameters.height = c.height;
    if (c.mode == Merrow::Fisheye) {
        parameters.modeConfig.fisheye = {c.options[0], c.options[1], c.options[2]};
    } else {
        parameters.modeConfig.wideAngle = {c.options[0], c.options[1], c.options[2]};
    }
    Merrow::DewarpResult result{};
    EXPECT_EQ(Merrow::dewarpCalibration(parameters, result), 0);

    for (int i : {0, 2, 4, 5}) {
        EXPECT_NEAR(result.matrix[i], truth.matrix[i], 0.01 * truth.matrix[i]) << "matrix element " << i;
    }
    for (int i : {3, 6, 7}) {
        EXPECT_EQ(result.matrix[i], 0.0) << "matrix element " << i;
    }
    EXPECT_EQ(result.matrix[8], 1.0);
    const bool isSkewFree = c.mode == Merrow::WideAngle || c.options[1];
    if (isSkewFree) {
        EXPECT_EQ(result.matrix[1], 0.0);
    } else {
        EXPECT_NEAR(result.matrix[1], 0.0, 0.005 * truth.matrix[0]);
    }

    const double uMax = coveredMax(views, options);
    double gap = 0.0;
    for (int i = 0; i <= 200; ++i) {
        const double u = uMax * i / 200.0;
        gap = std::max(gap, std::abs(radialPixels(result, c.mode, u) - radialPixels(truth, c.mode, u)));
    }
    EXPECT_LT(gap, 0.5) << "pixels apart at most, up to u = " << uMax;

    if (c.mode == Merrow::WideAngle) {
        EXPECT_NEAR(result.coefficients[0], truth.coefficients[0], 0.01);
        EXPECT_NEAR(result.coefficients[1], truth.coefficients[1], 0.02);
        const double tangentialLimit = c.options[2] ? 0.0 : 1e-3;
        EXPECT_LE(std::abs(result.coefficients[2]), tangentialLimit);
        EXPECT_LE(std::abs(result.coefficients[3]), tangentialLimit);
        if (c.options[0]) {
            EXPECT_DOUBLE_EQ(result.matrix[0], result.matrix[4]) << "aspect ratio 1 fixed";
        }
        if (c.options[1]) {
            EXPECT_EQ(result.matrix[2], 0.5 * (options.imageWidth - 1)) << "principal point fixed";
            EXPECT_EQ(result.matrix[5], 0.5 * (options.imageHeight - 1));
        }
    } else {
        EXPECT_NEAR(result.coefficients[0], truth.coefficients[0], 0.01);
    }

    // The target was found in every view, however far it was turned.
    cv::FileStorage file(parameters.outputFileName, cv::FileStorage::READ);
    EXPECT_EQ(static_cast<int>(file["nr_of_views"]), options.views);

    // The file written holds exactly what the call returned.
    Merrow::DewarpResult loaded = sentinel();
    Merrow::dewarpCalibrationFromYaml(parameters.outputFileName, loaded);
    EXPECT_TRUE(isSame(loaded, result));
}

const RecoveryCase RecoveryCases[] = {
    {"ChessboardFisheye", Merrow::Chessboard, Merrow::Fisheye, {true, true, true}, false},
    {"CirclesFisheye", Merrow::Circles, Merrow::Fisheye, {true, true, true}, false},
    {"AcirclesFisheye", Merrow::Acircles, Merrow::Fisheye, {true, true, true}, false},
    {"ChessboardFisheyeFreeSkew", Merrow::Chessboard, Merrow::Fisheye, {false, false, true}, false},
    {"ChessboardWideAngle", Merrow::Chessboard, Merrow::WideAngle, {false, false, false}, false},
    {"CirclesWideAngleFixedAspect", Merrow::Circles, Merrow::WideAngle, {true, false, true}, false},
    {"AcirclesWideAngle", Merrow::Acircles, Merrow::WideAngle, {false, false, false}, false},
    {"ChessboardWideAngleAllFixed", Merrow::Chessboard, Merrow::WideAngle, {true, true, true}, true},
    {"Acircles4x11WideAngle", Merrow::Acircles, Merrow::WideAngle, {false, false, false}, false, 4, 11},
    {"Circles5x8Fisheye", Merrow::Circles, Merrow::Fisheye, {true, true, true}, false, 5, 8},
    // Larger circles: a view from the side is found only by clustering.
    {"Circles7x6Fisheye", Merrow::Circles, Merrow::Fisheye, {true, true, true}, false, 7, 6},
};

INSTANTIATE_TEST_SUITE_P(Cases, MerrowRecovery, ::testing::ValuesIn(RecoveryCases),
                         [](const ::testing::TestParamInfo<RecoveryCase>& info) { return info.param.name; });

// The calibration file: the entries the tuning page reads, what the
// calibration was made of, and, as the record asks, the points found and
// each view's pose; images without the target are passed over.
TEST(Merrow, FileRecordsTheCalibration)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Chessboard, Merrow::WideAngle, 4);
    cv::imwrite("blank.jpg", cv::Mat(480, 640, CV_8UC1, cv::Scalar(200)));
    std::vector<std::string> images = views.paths;
    images.insert(images.begin() + 1, "blank.jpg");

    for (const bool isWritten : {true, false}) {
        SCOPED_TRACE(isWritten ? "points and poses written" : "points and poses left out");
        Merrow::DewarpParameters parameters = parametersFor(Merrow::Chessboard, Merrow::WideAngle, images);
        parameters.isWritePoints = isWritten;
        parameters.isWriteExtrinsic = isWritten;
        Merrow::DewarpResult result{};
        Merrow::dewarpCalibration(parameters, result);

        cv::FileStorage file(parameters.outputFileName, cv::FileStorage::READ);
        ASSERT_TRUE(file.isOpened());
        EXPECT_EQ(static_cast<std::string>(file["model"]), "wide_angle");
        EXPECT_EQ(static_cast<std::string>(file["pattern"]), "chessboard");
        EXPECT_EQ(static_cast<int>(file["board_width"]), 9);
        EXPECT_EQ(static_cast<int>(file["board_height"]), 7);
        EXPECT_EQ(static_cast<double>(file["square_size"]), 30.0);
        EXPECT_EQ(static_cast<int>(file["image_width"]), 640);
        EXPECT_EQ(static_cast<int>(file["image_height"]), 480);
        EXPECT_EQ(static_cast<int>(file["nr_of_frames"]), 5);
        EXPECT_EQ(static_cast<int>(file["nr_of_views"]), 4);
        EXPECT_GT(static_cast<double>(file["avg_reprojection_error"]), 0.0);
        EXPECT_LT(static_cast<double>(file["avg_reprojection_error"]), 0.5);
        std::vector<std::string> names;
        file["views"] >> names;
        EXPECT_EQ(names, (std::vector<std::string>{"view-01.jpg", "view-02.jpg", "view-03.jpg", "view-04.jpg"}));
        cv::Mat poses;
        cv::Mat points;
        file["extrinsic_parameters"] >> poses;
        file["image_points"] >> points;
        if (isWritten) {
            EXPECT_EQ(poses.size(), cv::Size(6, 4));
            EXPECT_EQ(points.size(), cv::Size(63, 4));
            EXPECT_EQ(points.type(), CV_32FC2);
            // The first view's translation, in the units of the square size.
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(poses.at<double>(0, 3 + i), views.poses[0].translation[static_cast<std::size_t>(i)],
                            0.02 * std::abs(views.poses[0].translation[2]));
            }
        } else {
            EXPECT_TRUE(poses.empty());
            EXPECT_TRUE(points.empty());
        }
    }
}

// Image names that YAML would read as something else are written as plain
// texts, so the file stays readable.
TEST(Merrow, OddImageNamesKeepTheFileReadable)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Circles, Merrow::WideAngle, 3);
    const std::vector<std::string> names = {"[a]{b}: #1.jpg", "- \"quoted\" 'view'.jpg", "%YAML ümlaut.jpg"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(std::rename(views.paths[i].c_str(), names[i].c_str()), 0);
    }
    Merrow::DewarpParameters parameters = parametersFor(Merrow::Circles, Merrow::WideAngle, names);
    Merrow::DewarpResult result{};
    Merrow::dewarpCalibration(parameters, result);

    Merrow::DewarpResult loaded = sentinel();
    Merrow::dewarpCalibrationFromYaml(parameters.outputFileName, loaded);
    EXPECT_TRUE(isSame(loaded, result));
    cv::FileStorage file(parameters.outputFileName, cv::FileStorage::READ);
    std::vector<std::string> written;
    file["views"] >> written;
    EXPECT_EQ(written, names);
    EXPECT_EQ(static_cast<int>(file["nr_of_views"]), 3);
}

// Images flipped upside down before the search: the principal point comes
// out mirrored.
TEST(Merrow, FlipsImagesWhenAsked)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Chessboard, Merrow::WideAngle, 8);
    Merrow::DewarpParameters parameters = parametersFor(Merrow::Chessboard, Merrow::WideAngle, views.paths);
    parameters.isFlipVertical = true;
    Merrow::DewarpResult result{};
    Merrow::dewarpCalibration(parameters, result);
    const double mirrored = 479.0 - views.camera.matrix[5];
    EXPECT_NEAR(result.matrix[5], mirrored, 0.01 * mirrored);
    EXPECT_NEAR(result.matrix[4], views.camera.matrix[4], 0.01 * views.camera.matrix[4]);
}

// A calibration file already under the output name is replaced whole.
TEST(Merrow, ReplacesAnEarlierFile)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Circles, Merrow::Fisheye, 6);
    fileWrite("calibration.yml", "an older calibration\n");
    Merrow::DewarpParameters parameters = parametersFor(Merrow::Circles, Merrow::Fisheye, views.paths);
    Merrow::DewarpResult result{};
    Merrow::dewarpCalibration(parameters, result);
    Merrow::DewarpResult loaded{};
    Merrow::dewarpCalibrationFromYaml("calibration.yml", loaded);
    EXPECT_TRUE(isSame(loaded, result));
    for (const std::string& name : lumidesk::test::folderNames(".")) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST(Merrow, ParametersDefaultAndCopy)
{
    const Merrow::DewarpParameters defaults;
    EXPECT_EQ(defaults.width, 9);
    EXPECT_EQ(defaults.height, 7);
    EXPECT_EQ(defaults.squareSize, 30.0f);
    EXPECT_EQ(defaults.frameNumbers, 0);
    EXPECT_EQ(defaults.aspectRatio, 1.0f);
    EXPECT_EQ(defaults.delay, 300);
    EXPECT_TRUE(defaults.isWritePoints);
    EXPECT_TRUE(defaults.isWriteExtrinsic);
    EXPECT_FALSE(defaults.isFlipVertical);
    EXPECT_FALSE(defaults.isVideoFile);
    EXPECT_FALSE(defaults.isUndistortImage);
    EXPECT_EQ(defaults.outputFileName, "wide110_test_calibration.yml");
    EXPECT_TRUE(defaults.isShowUndistorted);
    EXPECT_EQ(defaults.cameraId, 0);
    EXPECT_TRUE(defaults.inputFileName.empty());
    EXPECT_TRUE(defaults.images.empty());
    EXPECT_EQ(defaults.mode, Merrow::Fisheye);
    EXPECT_TRUE(defaults.modeConfig.fisheye.isCheckCond);
    EXPECT_TRUE(defaults.modeConfig.fisheye.isFixSkew);
    EXPECT_TRUE(defaults.modeConfig.fisheye.isRecomputeExtrinsic);
    EXPECT_EQ(defaults.pattern, Merrow::Chessboard);

    Merrow::DewarpParameters original;
    original.images = {"a.jpg", "b.jpg"};
    original.outputFileName = "out.yml";
    original.mode = Merrow::WideAngle;
    original.modeConfig.wideAngle = {true, false, true};
    Merrow::DewarpParameters copy(original);
    original.images[0] = "changed.jpg";
    original.outputFileName = "changed.yml";
    EXPECT_EQ(copy.images, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(copy.outputFileName, "out.yml");
    EXPECT_EQ(copy.mode, Merrow::WideAngle);
    EXPECT_TRUE(copy.modeConfig.wideAngle.isFixAspectRatio);
    EXPECT_FALSE(copy.modeConfig.wideAngle.isFixPrincipalPoint);
    EXPECT_TRUE(copy.modeConfig.wideAngle.isZeroTangentDist);
}

// Every failure: an exception whose text says what failed, the result as it
// was, no file under the output name and nothing half-written beside it.
class MerrowFailure : public ::testing::Test {
protected:
    void expectFailure(const Merrow::DewarpParameters& parameters, const std::string& what)
    {
        const std::vector<std::string> before = lumidesk::test::folderNames(".");
        Merrow::DewarpResult result = sentinel();
        try {
            Merrow::dewarpCalibration(parameters, result);
            ADD_FAILURE() << "no exception; expected one about " << what;
        } catch (const std::exception& exception) {
            const std::string text = exception.what();
            EXPECT_NE(text.find("failed"), std::string::npos) << text;
            EXPECT_NE(text.find(what), std::string::npos) << text;
        }
        EXPECT_TRUE(isSame(result, sentinel()));
        EXPECT_EQ(lumidesk::test::folderNames("."), before);
    }

    Merrow::DewarpParameters chessboardViews(int count)
    {
        const synthetic::TargetViews views = viewsWrite(Merrow::Chessboard, Merrow::WideAngle, count);
        return parametersFor(Merrow::Chessboard, Merrow::WideAngle, views.paths);
    }
};

TEST_F(MerrowFailure, NoImage)
{
    expectFailure(parametersFor(Merrow::Chessboard, Merrow::Fisheye, {}), "no image");
}

TEST_F(MerrowFailure, PatternInNoImage)
{
    cv::imwrite("blank.jpg", cv::Mat(480, 640, CV_8UC1, cv::Scalar(200)));
    expectFailure(parametersFor(Merrow::Chessboard, Merrow::WideAngle, {"blank.jpg"}),
                  "chessboard 9 x 7 target was found in none of the 1 images");
    // Circle grid views searched for a chessboard, and a chessboard of
    // another size.
    const synthetic::TargetViews circles = viewsWrite(Merrow::Circles, Merrow::Fisheye, 2, "circles");
    expectFailure(parametersFor(Merrow::Chessboard, Merrow::Fisheye, circles.paths), "found in none of the 2 images");
    Merrow::DewarpParameters parameters = chessboardViews(2);
    parameters.width = 8;
    expectFailure(parameters, "chessboard 8 x 7 target was found in none");
}

TEST_F(MerrowFailure, ImageCannotBeRead)
{
    Merrow::DewarpParameters parameters = chessboardViews(2);
    fileWrite("text.jpg", "not an image\n");
    ::mkdir("folder.jpg", 0755);
    for (const std::string bad : {"text.jpg", "missing.jpg", "folder.jpg", ""}) {
        SCOPED_TRACE(bad);
        Merrow::DewarpParameters withBad = parameters;
        withBad.images.push_back(bad);
        expectFailure(withBad, "the image " + bad + " cannot be read");
    }
}

TEST_F(MerrowFailure, ImagesOfDifferentSizes)
{
    Merrow::DewarpParameters parameters = chessboardViews(2);
    cv::Mat small;
    cv::resize(cv::imread(parameters.images[0]), small, cv::Size(320, 240), 0, 0, cv::INTER_AREA);
    cv::imwrite("small.jpg", small);
    parameters.images.insert(parameters.images.begin() + 1, "small.jpg");
    expectFailure(parameters, "the images differ in size: small.jpg is 320 x 240, ./view-01.jpg is 640 x 480");
}

TEST_F(MerrowFailure, OutputNotWritable)
{
    Merrow::DewarpParameters parameters = chessboardViews(3);
    fileWrite("plain-file", "x");
    ::mkdir("calibration.yml", 0755);
    const std::string cases[][2] = {
        {"missing-folder/calibration.yml", "missing-folder/calibration.yml cannot be written: No such file"},
        {"plain-file/calibration.yml", "plain-file/calibration.yml cannot be written: plain-file is not a folder"},
        {"calibration.yml", "calibration.yml cannot be written: a folder has that name"},
        {"", "no output file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        parameters.outputFileName = c[0];
        expectFailure(parameters, c[1]);
    }
}

// Values the record can carry but no calibration can use.
TEST_F(MerrowFailure, ParametersOutOfRange)
{
    const Merrow::DewarpParameters parameters = chessboardViews(1);
    struct Case {
        const char* what;
        void (*change)(Merrow::DewarpParameters&);
    };
    const Case cases[] = {
        {"a target of 2 x 7 points is not possible", [](Merrow::DewarpParameters& p) { p.width = 2; }},
        {"a target of 9 x 101 points is not possible", [](Merrow::DewarpParameters& p) { p.height = 101; }},
        {"the square size", [](Merrow::DewarpParameters& p) { p.squareSize = 0.0f; }},
        {"the square size", [](Merrow::DewarpParameters& p) { p.squareSize = std::nanf(""); }},
        {"unknown pattern 7", [](Merrow::DewarpParameters& p) { p.pattern = static_cast<Merrow::Pattern>(7); }},
        {"unknown lens model 2", [](Merrow::DewarpParameters& p) { p.mode = static_cast<Merrow::Mode>(2); }},
        {"the aspect ratio",
         [](Merrow::DewarpParameters& p) {
             p.modeConfig.wideAngle.isFixAspectRatio = true;
             p.aspectRatio = -1.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Merrow::DewarpParameters changed = parameters;
        c.change(changed);
        expectFailure(changed, c.what);
    }
}

// A failure inside OpenCV comes out in the same form: a fisheye calibration
// from a single view cannot be conditioned, and the message names the view.
TEST_F(MerrowFailure, OpenCvFailureWrapped)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Chessboard, Merrow::Fisheye, 1);
    expectFailure(parametersFor(Merrow::Chessboard, Merrow::Fisheye, views.paths),
                  "the view view-01.jpg is ill-conditioned for the fisheye model (OpenCV: ");
}

// A solution far from fitting its views is refused rather than passed on
// to the board: the fisheye solver, told to keep the views' first poses,
// ends tens of pixels off.
TEST_F(MerrowFailure, SolutionThatDoesNotFit)
{
    const synthetic::TargetViews views = viewsWrite(Merrow::Chessboard, Merrow::Fisheye, 8);
    Merrow::DewarpParameters parameters = parametersFor(Merrow::Chessboard, Merrow::Fisheye, views.paths);
    parameters.modeConfig.fisheye = {true, true, false};
    expectFailure(parameters, "the views do not fit the fisheye model: the points lie ");
    expectFailure(parameters, " pixels from where they were found, at most 4.00 are accepted; recomputing the "
                              "views' poses in each step may help");
}

// A failed calibration keeps an earlier file under the output name.
TEST_F(MerrowFailure, KeepsAnEarlierFile)
{
    fileWrite("calibration.yml", "an older calibration\n");
    cv::imwrite("blank.jpg", cv::Mat(480, 640, CV_8UC1, cv::Scalar(200)));
    expectFailure(parametersFor(Merrow::Chessboard, Merrow::WideAngle, {"blank.jpg"}), "found in none");
    EXPECT_EQ(fileText("calibration.yml"), "an older calibration\n");
}

// A calibration whose file cannot be written whole fails, and leaves
// neither a part of the new file nor a damaged earlier one: here files may
// grow to 1 KiB only, and the file with its points and poses is larger.
TEST_F(MerrowFailure, FileWrittenInPartIsAFailure)
{
    Merrow::DewarpParameters parameters = chessboardViews(4);
    fileWrite("calibration.yml", "an older calibration\n");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 1024) {
        GTEST_SKIP() << "the file size limit is already below 1 KiB";
    }
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    expectFailure(parameters, "Writing the dewarp calibration failed: calibration.yml: File too large");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(fileText("calibration.yml"), "an older calibration\n");
}

}  // namespace
