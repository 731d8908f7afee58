#pragma once

#include "clb/merrow.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace clb {

// A calibration target (chessboard, symmetric or asymmetric circle grid) of
// a given size: where its points lie on the board, and where they are found
// in a grayscale image.
class TargetDetector {
public:
    // Throws CalibrationFailure when the size or the square size cannot
    // describe a target.
    TargetDetector(Merrow::Pattern pattern, int width, int height, float squareSize);

    // The target's points on the board (z = 0), in the order detect()
    // returns them. For the asymmetric grid, each row holds `width` circles
    // two squares apart and every other row is shifted by one square.
    const std::vector<cv::Point3f>& boardPoints() const { return points; }

    // The target's points in `image` (8-bit, one channel), refined to
    // sub-pixel precision for the chessboard; false when not found.
    bool detect(const cv::Mat& image, std::vector<cv::Point2f>& found) const;

    // "chessboard 9 x 7", for messages.
    std::string description() const;
    // "chessboard", "circles" or "acircles", as the calibration file names it.
    std::string patternName() const;

private:
    bool chessboardDetect(const cv::Mat& image, std::vector<cv::Point2f>& found) const;
    bool circlesDetect(const cv::Mat& image, std::vector<cv::Point2f>& found) const;

    Merrow::Pattern pattern;
    cv::Size size;
    std::vector<cv::Point3f> points;
};

}  // namespace clb
