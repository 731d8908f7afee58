// The synthetic views are what the camera they claim would see: OpenCV's
// own projection of the target through the true camera and pose lands on
// the points found in each rendered image.

#include "synthetic-target.h"
#include "test-environment.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using clb::Merrow;
namespace synthetic = clb::synthetic;

std::vector<cv::Point2f> projected(const synthetic::TargetViews& views, const synthetic::TargetOptions& options,
                                   std::size_t view)
{
    std::vector<cv::Point3f> board;
    for (const auto& point : synthetic::boardPoints(options)) {
        board.emplace_back(point[0], point[1], point[2]);
    }
    const cv::Matx33d matrix(views.camera.matrix);
    const cv::Vec4d coefficients(views.camera.coefficients);
    const cv::Vec3d rotation(views.poses[view].rotation.data());
    const cv::Vec3d translation(views.poses[view].translation.data());
    std::vector<cv::Point2f> points;
    if (options.mode == Merrow::Fisheye) {
        cv::fisheye::projectPoints(board, points, rotation, translation, matrix, coefficients);
    } else {
        cv::projectPoints(board, rotation, translation, matrix, coefficients, points);
    }
    return points;
}

std::vector<cv::Point2f> found(const cv::Mat& image, const synthetic::TargetOptions& options)
{
    const cv::Size size(options.width, options.height);
    std::vector<cv::Point2f> points;
    bool isFound = false;
    if (options.pattern == Merrow::Chessboard) {
        isFound = cv::findChessboardCorners(image, size, points);
        if (isFound) {
            cv::cornerSubPix(image, points, cv::Size(5, 5), cv::Size(-1, -1),
                             cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 40, 0.001));
        }
    } else {
        // Circles larger than the blob detector expects by default.
        cv::SimpleBlobDetector::Params params;
        params.maxArea = 20000.0f;
        const cv::Ptr<cv::FeatureDetector> blobs = cv::SimpleBlobDetector::create(params);
        const int flags =
            options.pattern == Merrow::Circles ? cv::CALIB_CB_SYMMETRIC_GRID : cv::CALIB_CB_ASYMMETRIC_GRID;
        isFound = cv::findCirclesGrid(image, size, points, flags, blobs) ||
                  cv::findCirclesGrid(image, size, points, flags | cv::CALIB_CB_CLUSTERING, blobs);
    }
    return isFound ? points : std::vector<cv::Point2f>();
}

// Largest distance from a point expected to the nearest point found (the
// finders may start the grid at another of its corners).
double distanceMax(const std::vector<cv::Point2f>& expected, const std::vector<cv::Point2f>& points)
{
    double largest = 0.0;
    for (const cv::Point2f& point : expected) {
        double nearest = 1e9;
        for (const cv::Point2f& other : points) {
            nearest = std::min(nearest, cv::norm(point - other));
        }
        largest = std::max(largest, nearest);
    }
    return largest;
}

struct ProjectionCase {
    const char* name;
    Merrow::Pattern pattern;
    Merrow::Mode mode;
    int width;
    int height;
};

// Names the case in test output (and in the test names that CTest lists).
void PrintTo(const ProjectionCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SyntheticTargetProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(SyntheticTargetProjection, PointsLieWhereOpenCvProjectsThem)
{
    const ProjectionCase& c = GetParam();
    synthetic::TargetOptions options;
    options.pattern = c.pattern;
    options.mode = c.mode;
    options.width = c.width;
    options.height = c.height;
    options.views = 4;
    const synthetic::TargetViews views = synthetic::targetViewsWrite(options);
    ASSERT_EQ(views.paths.size(), 4u);
    ASSERT_EQ(views.poses.size(), 4u);
    for (std::size_t view = 0; view < views.paths.size(); ++view) {
        SCOPED_TRACE(views.paths[view]);
        const cv::Mat image = cv::imread(views.paths[view], cv::IMREAD_GRAYSCALE);
        ASSERT_EQ(image.size(), cv::Size(640, 480));
        const std::vector<cv::Point2f> points = found(image, options);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.width * c.height));
        // A circle's blob centre is not quite the image of the circle's
        // centre under perspective and lens; seen from the side, a large
        // circle's is off by about half a pixel.
        const double limit = c.pattern == Merrow::Chessboard ? 0.3 : 0.8;
        EXPECT_LT(distanceMax(projected(views, options, view), points), limit);
    }
}

const ProjectionCase ProjectionCases[] = {
    {"ChessboardFisheye", Merrow::Chessboard, Merrow::Fisheye, 9, 7},
    {"ChessboardWideAngle", Merrow::Chessboard, Merrow::WideAngle, 6, 5},
    {"CirclesFisheye", Merrow::Circles, Merrow::Fisheye, 7, 6},
    {"AcirclesWideAngle", Merrow::Acircles, Merrow::WideAngle, 5, 8},
};

INSTANTIATE_TEST_SUITE_P(Cases, SyntheticTargetProjection, ::testing::ValuesIn(ProjectionCases),
                         [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

// More views than poses: every file is written, each a different picture,
// under the chosen folder, prefix and size.
TEST(SyntheticTarget, WritesEveryView)
{
    synthetic::TargetOptions options;
    options.views = 14;
    options.imageWidth = 320;
    options.imageHeight = 200;
    options.samples = 1;
    options.prefix = "board";
    options.folder = lumidesk::test::temporaryDir();
    const synthetic::TargetViews views = synthetic::targetViewsWrite(options);
    ASSERT_EQ(views.paths.size(), 14u);
    EXPECT_EQ(views.paths[0], options.folder + "/board-01.jpg");
    EXPECT_EQ(views.paths[13], options.folder + "/board-14.jpg");
    cv::Mat first = cv::imread(views.paths[0], cv::IMREAD_GRAYSCALE);
    EXPECT_EQ(first.size(), cv::Size(320, 200));
    // View 13 repeats view 1's pose turned a little further.
    const cv::Mat repeated = cv::imread(views.paths[12], cv::IMREAD_GRAYSCALE);
    EXPECT_GT(cv::norm(first, repeated, cv::NORM_L1) / static_cast<double>(first.total()), 1.0);
    EXPECT_NE(views.poses[0].rotation, views.poses[12].rotation);
}

TEST(SyntheticTarget, RefusesWhatItCannotRender)
{
    synthetic::TargetOptions tangential;
    tangential.mode = Merrow::WideAngle;
    tangential.hasCamera = true;
    tangential.camera = synthetic::cameraDefault(Merrow::WideAngle, 640, 480);
    tangential.camera.coefficients[2] = 0.001;
    EXPECT_THROW(synthetic::targetViewsWrite(tangential), std::runtime_error);

    synthetic::TargetOptions noViews;
    noViews.views = 0;
    EXPECT_THROW(synthetic::targetViewsWrite(noViews), std::runtime_error);

    synthetic::TargetOptions noFolder;
    noFolder.views = 1;
    noFolder.folder = "missing-folder";
    EXPECT_ANY_THROW(synthetic::targetViewsWrite(noFolder));
}

}  // namespace
