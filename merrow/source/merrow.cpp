#include "clb/merrow.h"

#include "calibration-failure.h"
#include "calibration-file.h"
#include "target-detector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include <sys/stat.h>

// What the parameter record's fields do here. Used: images, pattern, width,
// height, squareSize, mode, modeConfig, aspectRatio (wide angle with a fixed
// aspect ratio), isFlipVertical (each image is flipped upside down before the
// target is searched), isWritePoints and isWriteExtrinsic (the calibration
// file also holds the points found and each view's pose), outputFileName.
// Not used: frameNumbers (the images list is what counts; the file records
// both), delay, isVideoFile, inputFileName, cameraId (no camera or video is
// read), isShowUndistorted and isUndistortImage (nothing is shown or
// written besides the calibration file).

namespace clb {
namespace {

// The target as found in the images that show it.
struct Views {
    cv::Size imageSize;
    std::vector<std::vector<cv::Point3f>> boardPoints;
    std::vector<std::vector<cv::Point2f>> imagePoints;
    std::vector<std::string> names;  // file names of the views, without folder
};

// A lens model solved from the views.
struct Solution {
    cv::Matx33d matrix;
    cv::Vec4d coefficients;
    double rms = 0.0;
    std::vector<cv::Mat> rotations;
    std::vector<cv::Mat> translations;
    std::vector<std::string> flags;
};

std::string sizeText(const cv::Size& size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

cv::Mat imageRead(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw CalibrationFailure("Dewarp calibration failed: the image " + path +
                                 " cannot be read: " + std::strerror(errno));
    }
    cv::Mat image;
    if (S_ISREG(status.st_mode)) {
        image = cv::imread(path, cv::IMREAD_GRAYSCALE);
    }
    if (image.empty()) {
        throw CalibrationFailure("Dewarp calibration failed: the image " + path +
                                 " cannot be read: not an image file");
    }
    return image;
}

Views viewsFind(const Merrow::DewarpParameters& parameters, const TargetDetector& detector)
{
    if (parameters.images.empty()) {
        throw CalibrationFailure("Dewarp calibration failed: no image given");
    }
    Views views;
    const std::string& firstPath = parameters.images.front();
    for (const std::string& path : parameters.images) {
        cv::Mat image = imageRead(path);
        if (views.imageSize.empty()) {
            views.imageSize = image.size();
        } else if (image.size() != views.imageSize) {
            throw CalibrationFailure("Dewarp calibration failed: the images differ in size: " + path + " is " +
                                     sizeText(image.size()) + ", " + firstPath + " is " +
                                     sizeText(views.imageSize));
        }
        if (parameters.isFlipVertical) {
            cv::flip(image, image, 0);
        }
        std::vector<cv::Point2f> found;
        if (detector.detect(image, found)) {
            views.boardPoints.push_back(detector.boardPoints());
            views.imagePoints.push_back(std::move(found));
            views.names.push_back(baseName(path));
        }
    }
    if (views.imagePoints.empty()) {
        throw CalibrationFailure("Dewarp calibration failed: the " + detector.description() +
                                 " target was found in none of the " + std::to_string(parameters.images.size()) +
                                 " images");
    }
    return views;
}

const cv::TermCriteria Criteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 100, DBL_EPSILON);

Solution fisheyeSolve(const Views& views, const Merrow::DewarpParameters& parameters)
{
    const auto& options = parameters.modeConfig.fisheye;
    Solution solution;
    int flags = 0;
    if (options.isCheckCond) {
        flags |= cv::fisheye::CALIB_CHECK_COND;
        solution.flags.push_back("check_cond");
    }
    if (options.isFixSkew) {
        flags |= cv::fisheye::CALIB_FIX_SKEW;
        solution.flags.push_back("fix_skew");
    }
    if (options.isRecomputeExtrinsic) {
        flags |= cv::fisheye::CALIB_RECOMPUTE_EXTRINSIC;
        solution.flags.push_back("recompute_extrinsic");
    }
    try {
        solution.rms = cv::fisheye::calibrate(views.boardPoints, views.imagePoints, views.imageSize,
                                              solution.matrix, solution.coefficients, solution.rotations,
                                              solution.translations, flags, Criteria);
    } catch (const cv::Exception& exception) {
        // The condition check names the view by its number among those
        // used; the user needs its file.
        const std::string mark = "Ill-conditioned matrix for input array ";
        const std::size_t at = exception.err.find(mark);
        if (at != std::string::npos) {
            const std::size_t view = std::strtoul(exception.err.c_str() + at + mark.size(), nullptr, 10);
            if (view < views.names.size()) {
                throw CalibrationFailure("Dewarp calibration failed: the view " + views.names[view] +
                                         " is ill-conditioned for the fisheye model (OpenCV: " + exception.err +
                                         "); leave it out or calibrate without the condition check");
            }
        }
        throw;
    }
    return solution;
}

Solution wideAngleSolve(const Views& views, const Merrow::DewarpParameters& parameters)
{
    const auto& options = parameters.modeConfig.wideAngle;
    Solution solution;
    // The model keeps to the result's four coefficients k1 k2 p1 p2: k3
    // stays zero.
    int flags = cv::CALIB_FIX_K3;
    cv::Mat matrix = cv::Mat::eye(3, 3, CV_64F);
    if (options.isFixAspectRatio) {
        // fx / fy is kept as the starting matrix has it.
        flags |= cv::CALIB_FIX_ASPECT_RATIO;
        matrix.at<double>(0, 0) = parameters.aspectRatio;
        solution.flags.push_back("fix_aspect_ratio");
    }
    if (options.isFixPrincipalPoint) {
        flags |= cv::CALIB_FIX_PRINCIPAL_POINT;
        solution.flags.push_back("fix_principal_point");
    }
    if (options.isZeroTangentDist) {
        flags |= cv::CALIB_ZERO_TANGENT_DIST;
        solution.flags.push_back("zero_tangent_dist");
    }
    cv::Mat coefficients = cv::Mat::zeros(5, 1, CV_64F);
    solution.rms = cv::calibrateCamera(views.boardPoints, views.imagePoints, views.imageSize, matrix, coefficients,
                                       solution.rotations, solution.translations, flags, Criteria);
    solution.matrix = cv::Matx33d(matrix);
    coefficients = coefficients.reshape(1, 1);
    for (int i = 0; i < 4; ++i) {
        solution.coefficients[i] = coefficients.at<double>(0, i);
    }
    return solution;
}

std::string timeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = "";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    }
    return text;
}

// The calibration file's text: what the result holds, then how it came about.
std::string fileText(const Merrow::DewarpParameters& parameters, const TargetDetector& detector, const Views& views,
                     const Solution& solution)
{
    cv::FileStorage storage(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
    storage.write(CalibrationFile::MatrixKey, cv::Mat(solution.matrix));
    storage.write(CalibrationFile::CoefficientsKey, cv::Mat(solution.coefficients).reshape(1, 1));
    storage.write("model", parameters.mode == Merrow::Fisheye ? "fisheye" : "wide_angle");
    storage.startWriteStruct("flags", cv::FileNode::SEQ | cv::FileNode::FLOW);
    for (const std::string& flag : solution.flags) {
        storage.write("", flag);
    }
    storage.endWriteStruct();
    storage.write("calibration_time", timeText());
    storage.write("image_width", views.imageSize.width);
    storage.write("image_height", views.imageSize.height);
    storage.write("pattern", detector.patternName());
    storage.write("board_width", parameters.width);
    storage.write("board_height", parameters.height);
    storage.write("square_size", static_cast<double>(parameters.squareSize));
    if (parameters.mode == Merrow::WideAngle && parameters.modeConfig.wideAngle.isFixAspectRatio) {
        storage.write("aspect_ratio", static_cast<double>(parameters.aspectRatio));
    }
    storage.write("flip_vertical", static_cast<int>(parameters.isFlipVertical));
    storage.write("nr_of_frames", static_cast<int>(parameters.images.size()));
    storage.write("nr_of_views", static_cast<int>(views.names.size()));
    storage.write("avg_reprojection_error", solution.rms);
    // File names only: a name is at most a few hundred bytes, well within
    // what the writer takes for one text.
    storage.startWriteStruct("views", cv::FileNode::SEQ);
    for (const std::string& name : views.names) {
        storage.write("", name);
    }
    storage.endWriteStruct();
    if (parameters.isWriteExtrinsic) {
        // One row per view: rotation vector, then translation.
        cv::Mat poses(static_cast<int>(views.names.size()), 6, CV_64F);
        for (int i = 0; i < poses.rows; ++i) {
            cv::Mat rotation;
            cv::Mat translation;
            solution.rotations[static_cast<std::size_t>(i)].convertTo(rotation, CV_64F);
            solution.translations[static_cast<std::size_t>(i)].convertTo(translation, CV_64F);
            rotation.reshape(1, 1).copyTo(poses(cv::Rect(0, i, 3, 1)));
            translation.reshape(1, 1).copyTo(poses(cv::Rect(3, i, 3, 1)));
        }
        storage.write("extrinsic_parameters", poses);
    }
    if (parameters.isWritePoints) {
        // One row per view, one two-channel element per target point.
        cv::Mat points(static_cast<int>(views.imagePoints.size()),
                       static_cast<int>(views.imagePoints.front().size()), CV_32FC2);
        for (int i = 0; i < points.rows; ++i) {
            cv::Mat(views.imagePoints[static_cast<std::size_t>(i)]).reshape(2, 1).copyTo(points.row(i));
        }
        storage.write("image_points", points);
    }
    return storage.releaseAndGetString();
}

// A solution whose points land this far, on average, from where they were
// found does not describe the lens: at least 2 pixels, and 0.5 % of the
// image's diagonal (about 11 pixels at 1920 x 1080). Good calibrations stay
// well below one pixel.
double reprojectionLimit(const cv::Size& imageSize)
{
    return std::max(2.0, 0.005 * std::hypot(imageSize.width, imageSize.height));
}

std::string pixelsText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

Solution solutionChecked(Solution solution, const Merrow::DewarpParameters& parameters, const Views& views)
{
    // A negative zero reads back from the file as zero; the result and the
    // file hold the same bits.
    for (double& value : solution.matrix.val) {
        value += 0.0;
    }
    for (double& value : solution.coefficients.val) {
        value += 0.0;
    }
    if (!cv::checkRange(cv::Mat(solution.matrix)) || !cv::checkRange(cv::Mat(solution.coefficients)) ||
        !std::isfinite(solution.rms)) {
        throw CalibrationFailure("Dewarp calibration failed: the solution is not a finite number");
    }
    if (solution.matrix(0, 0) <= 0.0 || solution.matrix(1, 1) <= 0.0) {
        throw CalibrationFailure("Dewarp calibration failed: the solution has no positive focal length");
    }
    // The solvers report success even when they end far from any fit (the
    // fisheye solver, for one, when it keeps the views' first poses).
    const double limit = reprojectionLimit(views.imageSize);
    if (solution.rms > limit) {
        const bool isFisheye = parameters.mode == Merrow::Fisheye;
        throw CalibrationFailure(
            std::string("Dewarp calibration failed: the views do not fit the ") +
            (isFisheye ? "fisheye" : "wide-angle") + " model: the points lie " + pixelsText(solution.rms) +
            " pixels from where they were found, at most " + pixelsText(limit) + " are accepted" +
            (isFisheye && !parameters.modeConfig.fisheye.isRecomputeExtrinsic
                 ? "; recomputing the views' poses in each step may help"
                 : ""));
    }
    return solution;
}

int calibrate(const Merrow::DewarpParameters& parameters, Merrow::DewarpResult& result)
{
    if (parameters.mode != Merrow::Fisheye && parameters.mode != Merrow::WideAngle) {
        throw CalibrationFailure("Dewarp calibration failed: unknown lens model " +
                                 std::to_string(static_cast<int>(parameters.mode)));
    }
    if (parameters.mode == Merrow::WideAngle && parameters.modeConfig.wideAngle.isFixAspectRatio &&
        !(std::isfinite(parameters.aspectRatio) && parameters.aspectRatio > 0.0f)) {
        throw CalibrationFailure("Dewarp calibration failed: the aspect ratio " +
                                 std::to_string(parameters.aspectRatio) + " is not above zero");
    }
    CalibrationFile::writableCheck(parameters.outputFileName);
    const TargetDetector detector(parameters.pattern, parameters.width, parameters.height, parameters.squareSize);
    const Views views = viewsFind(parameters, detector);
    const Solution solution = solutionChecked(
        parameters.mode == Merrow::Fisheye ? fisheyeSolve(views, parameters) : wideAngleSolve(views, parameters),
        parameters, views);
    CalibrationFile::save(parameters.outputFileName, fileText(parameters, detector, views, solution));

    for (int i = 0; i < 9; ++i) {
        result.matrix[i] = solution.matrix.val[i];
    }
    for (int i = 0; i < 4; ++i) {
        result.coefficients[i] = solution.coefficients[i];
    }
    return 0;
}

// Runs `body`, giving every failure the form the callers rely on: a
// std::exception whose text says what failed and contains "failed".
template <typename Body>
auto failuresWrapped(const std::string& failed, Body body) -> decltype(body())
{
    try {
        return body();
    } catch (const CalibrationFailure&) {
        throw;
    } catch (const cv::Exception& exception) {
        throw CalibrationFailure(failed + ": OpenCV: " + exception.err + " (" + exception.func + ")");
    } catch (const std::bad_alloc&) {
        throw CalibrationFailure(failed + ": out of memory");
    } catch (const std::exception& exception) {
        throw CalibrationFailure(failed + ": " + exception.what());
    }
}

}  // namespace

int Merrow::dewarpCalibration(DewarpParameters parameters, DewarpResult& result)
{
    return failuresWrapped("Dewarp calibration failed", [&] { return calibrate(parameters, result); });
}

void Merrow::dewarpCalibrationFromYaml(std::string fileName, DewarpResult& result)
{
    result = failuresWrapped("Reading the dewarp calibration failed: " + fileName,
                             [&] { return CalibrationFile::load(fileName); });
}

}  // namespace clb
