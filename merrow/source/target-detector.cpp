#include "target-detector.h"

#include "calibration-failure.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace clb {
namespace {

// Larger targets are no use to a calibration and would only cost memory.
const int SizeMin = 3;
const int SizeMax = 100;

}  // namespace

TargetDetector::TargetDetector(Merrow::Pattern pattern, int width, int height, float squareSize)
    : pattern(pattern), size(width, height)
{
    if (pattern != Merrow::Chessboard && pattern != Merrow::Circles && pattern != Merrow::Acircles) {
        throw CalibrationFailure("Dewarp calibration failed: unknown pattern " +
                                 std::to_string(static_cast<int>(pattern)));
    }
    if (width < SizeMin || width > SizeMax || height < SizeMin || height > SizeMax) {
        throw CalibrationFailure("Dewarp calibration failed: a target of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " points is not possible (each side " +
                                 std::to_string(SizeMin) + " to " + std::to_string(SizeMax) + ")");
    }
    if (!std::isfinite(squareSize) || squareSize <= 0.0f) {
        throw CalibrationFailure("Dewarp calibration failed: the square size " + std::to_string(squareSize) +
                                 " is not above zero");
    }
    points.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const int column = pattern == Merrow::Acircles ? 2 * j + i % 2 : j;
            points.emplace_back(static_cast<float>(column) * squareSize, static_cast<float>(i) * squareSize, 0.0f);
        }
    }
}

bool TargetDetector::detect(const cv::Mat& image, std::vector<cv::Point2f>& found) const
{
    found.clear();
    const bool isFound = pattern == Merrow::Chessboard ? chessboardDetect(image, found) : circlesDetect(image, found);
    return isFound && found.size() == points.size();
}

bool TargetDetector::chessboardDetect(const cv::Mat& image, std::vector<cv::Point2f>& found) const
{
    const int flags = cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_NORMALIZE_IMAGE | cv::CALIB_CB_FAST_CHECK;
    if (!cv::findChessboardCorners(image, size, found, flags)) {
        return false;
    }
    // The refinement window stays clear of the neighbouring corners, whose
    // edges would pull the corner towards them.
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < size.height; ++i) {
        for (int j = 0; j < size.width; ++j) {
            const cv::Point2f& corner = found[static_cast<std::size_t>(i * size.width + j)];
            if (j + 1 < size.width) {
                nearest = std::min(nearest, cv::norm(found[static_cast<std::size_t>(i * size.width + j + 1)] - corner));
            }
            if (i + 1 < size.height) {
                nearest = std::min(nearest, cv::norm(found[static_cast<std::size_t>((i + 1) * size.width + j)] - corner));
            }
        }
    }
    const int half = std::clamp(static_cast<int>(nearest * 0.4), 2, 11);
    cv::cornerSubPix(image, found, cv::Size(half, half), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 40, 0.001));
    return true;
}

bool TargetDetector::circlesDetect(const cv::Mat& image, std::vector<cv::Point2f>& found) const
{
    // Dark circles on white. The detector's default size limit is meant for
    // small images: a circle may take up to its share of the whole image.
    cv::SimpleBlobDetector::Params params;
    params.maxArea = std::max(params.maxArea, static_cast<float>(image.total()) / static_cast<float>(size.area()));
    const cv::Ptr<cv::FeatureDetector> blobs = cv::SimpleBlobDetector::create(params);
    const int flags = pattern == Merrow::Circles ? cv::CALIB_CB_SYMMETRIC_GRID : cv::CALIB_CB_ASYMMETRIC_GRID;
    // The grid finder loses its way in a view seen much from the side,
    // where the clustering finder still sees the grid; that one is tried
    // second because it is easier misled by other dark spots.
    return cv::findCirclesGrid(image, size, found, flags, blobs) ||
           cv::findCirclesGrid(image, size, found, flags | cv::CALIB_CB_CLUSTERING, blobs);
}

std::string TargetDetector::description() const
{
    return patternName() + " " + std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string TargetDetector::patternName() const
{
    switch (pattern) {
    case Merrow::Chessboard:
        return "chessboard";
    case Merrow::Circles:
        return "circles";
    case Merrow::Acircles:
        return "acircles";
    }
    return "unknown";
}

}  // namespace clb
