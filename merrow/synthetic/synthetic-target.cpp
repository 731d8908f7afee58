/*
 * Renders grayscale JPEG views of a calibration target as seen by a known camera, and returns that
 * camera with the pose behind each image. targetViewsWrite picks the camera, checks the options,
 * then builds once a Lens for the radial model, a Board drawing and a ray for every sub-pixel
 * sample. Each view takes a pose from the Poses table and moves the board back until isInside
 * holds. It then traces the shared rays onto the board plane and averages them down to pixels.
 */
#include "synthetic-target.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace clb::synthetic {
namespace {

const unsigned char White = 255;
const unsigned char Black = 0;
// What the camera sees around the board (and beyond the fisheye's field).
const unsigned char Background = 100;
// No ray of the fisheye model beyond this angle off the axis.
const double FisheyeAngleMax = 85.0 * CV_PI / 180.0;

// The lens of a camera as a radial function: the distorted normalised
// radius d(u) of an undistorted quantity u (the normalised radius for the
// wide angle, the angle off the axis for the fisheye), and its inverse by
// table.
class Lens {
public:
    // d must rise from zero for the inverse table to hold, so the loop finds the largest u, in
    // steps of 1e-4 up to the limit, over which it does. With the default wide-angle coefficients
    // -0.25 and 0.08 the slope 1 - 0.75 u^2 + 0.4 u^4 never reaches zero, so the search runs to
    // about 5.0. If d falls at once, both maxima stay 0 and ray() sees nothing.
    Lens(Merrow::Mode mode, const double* coefficients) : mode(mode)
    {
        std::copy(coefficients, coefficients + 4, k);
        // The model holds while d grows; beyond, rays are not seen.
        const double step = 1e-4;
        const double limit = mode == Merrow::Fisheye ? FisheyeAngleMax : 5.0;
        undistortedMax = 0.0;
        while (undistortedMax + step <= limit && distorted(undistortedMax + step) > distorted(undistortedMax)) {
            undistortedMax += step;
        }
        distortedMax = distorted(undistortedMax);
        // Entry i holds the u whose d is i / TableSize of distortedMax; bisection is sound because
        // d rises over all of [0, undistortedMax].
        table.resize(TableSize + 1);
        for (int i = 0; i <= TableSize; ++i) {
            const double target = distortedMax * i / TableSize;
            double low = 0.0;
            double high = undistortedMax;
            for (int n = 0; n < 60; ++n) {
                const double middle = 0.5 * (low + high);
                (distorted(middle) < target ? low : high) = middle;
            }
            table[static_cast<std::size_t>(i)] = 0.5 * (low + high);
        }
    }

    // The fisheye form uses all four coefficients on the angle; the wide-angle form uses only k[0]
    // and k[1], as radial terms on the radius.
    double distorted(double u) const
    {
        const double u2 = u * u;
        if (mode == Merrow::Fisheye) {
            return u * (1.0 + u2 * (k[0] + u2 * (k[1] + u2 * (k[2] + u2 * k[3]))));
        }
        return u * (1.0 + u2 * (k[0] + u2 * k[1]));
    }

    // The ray (z > 0) of the distorted normalised point (x, y); false when
    // the lens sees nothing there.
    bool ray(double x, double y, cv::Vec3d& direction) const
    {
        const double radius = std::sqrt(x * x + y * y);
        if (radius >= distortedMax) {
            return false;
        }
        // Linear interpolation in the table; i is held to TableSize - 1 so that i + 1 stays among
        // the TableSize + 1 entries.
        const double position = radius / distortedMax * TableSize;
        const int i = std::min(static_cast<int>(position), TableSize - 1);
        const double fraction = position - i;
        const double u = table[static_cast<std::size_t>(i)] * (1.0 - fraction) +
                         table[static_cast<std::size_t>(i + 1)] * fraction;
        // For the fisheye u is the angle off the axis, giving a unit vector whose z = cos u stays
        // positive below 85 degrees; for the wide angle u is the undistorted radius, giving a
        // point on z = 1. Since d'(0) = 1, the scale near the centre is 1.
        if (mode == Merrow::Fisheye) {
            const double scale = radius > 1e-12 ? std::sin(u) / radius : 1.0;
            direction = cv::Vec3d(x * scale, y * scale, std::cos(u));
        } else {
            const double scale = radius > 1e-12 ? u / radius : 1.0;
            direction = cv::Vec3d(x * scale, y * scale, 1.0);
        }
        return true;
    }

    // The distorted normalised point of a camera-space point; false when
    // the lens does not see it.
    bool project(const cv::Vec3d& point, cv::Point2d& projected) const
    {
        if (point[2] <= 0.0) {
            return false;
        }
        const double a = point[0] / point[2];
        const double b = point[1] / point[2];
        const double r = std::sqrt(a * a + b * b);
        // The fisheye works with the angle atan(r), the wide angle with r itself; beyond
        // undistortedMax, where ray() stops too, the point is not seen.
        const double u = mode == Merrow::Fisheye ? std::atan(r) : r;
        if (u >= undistortedMax) {
            return false;
        }
        const double scale = r > 1e-12 ? distorted(u) / r : 1.0;
        projected = cv::Point2d(a * scale, b * scale);
        return true;
    }

private:
    // The inverse table holds TableSize + 1 values, for d from 0 to distortedMax.
    static const int TableSize = 8192;

    Merrow::Mode mode;
    double k[4] = {};
    double undistortedMax = 0.0;
    double distortedMax = 0.0;
    std::vector<double> table;
};

// The camera matrix's mapping between pixels and distorted normalised
// coordinates (with skew).
struct Intrinsics {
    // Read from the row-major camera matrix at entries 0, 1, 2, 4 and 5; the bottom row is not
    // read.
    double fx, skew, cx, fy, cy;

    explicit Intrinsics(const Merrow::DewarpResult& camera)
        : fx(camera.matrix[0]), skew(camera.matrix[1]), cx(camera.matrix[2]), fy(camera.matrix[4]),
          cy(camera.matrix[5])
    {
    }
    cv::Point2d normalised(double u, double v) const
    {
        const double y = (v - cy) / fy;
        return {(u - cx - skew * y) / fx, y};
    }
    cv::Point2d pixel(const cv::Point2d& point) const
    {
        return {fx * point.x + skew * point.y + cx, fy * point.y + cy};
    }
};

// The board: its points and a drawing of it, texelsPerUnit texels per unit
// of the square size, with a white margin.
struct Board {
    std::vector<cv::Point2d> points;
    cv::Rect2d extent;  // in board units, margin included
    double texelsPerUnit = 1.0;
    cv::Mat drawing;
};

// Example: a 9 x 6 chessboard with square size 1 has corners up to x = 8, y = 5, a margin of 2 and
// an extent of 12 x 9; with 1920 long-side texels that is round(1920 / 12) = 160 texels per square
// and a 1920 x 1440 drawing.
Board boardMade(const TargetOptions& options, int longSideTexels)
{
    Board board;
    for (const auto& point : boardPoints(options)) {
        board.points.emplace_back(point[0], point[1]);
    }
    const double square = options.squareSize;
    double last = 0.0;
    double bottom = 0.0;
    for (const cv::Point2d& point : board.points) {
        last = std::max(last, point.x);
        bottom = std::max(bottom, point.y);
    }
    // Chessboard: one square beyond the inner corners on every side, then a
    // margin of one square. Circles: a margin of one square around the
    // circles' centres.
    const double margin = options.pattern == Merrow::Chessboard ? 2.0 * square : square;
    board.extent = cv::Rect2d(-margin, -margin, last + 2.0 * margin, bottom + 2.0 * margin);
    // Whole texels per square, so that the chessboard's edges fall between
    // texels.
    const double texelsPerSquare =
        std::max(8.0, std::round(longSideTexels * square / std::max(board.extent.width, board.extent.height)));
    board.texelsPerUnit = texelsPerSquare / square;
    const int columns = static_cast<int>(std::lround(board.extent.width * board.texelsPerUnit));
    const int rows = static_cast<int>(std::lround(board.extent.height * board.texelsPerUnit));
    board.drawing = cv::Mat(rows, columns, CV_8UC1, cv::Scalar(White));
    const auto texel = [&](double x, double y) {
        return cv::Point2d((x - board.extent.x) * board.texelsPerUnit, (y - board.extent.y) * board.texelsPerUnit);
    };
    if (options.pattern == Merrow::Chessboard) {
        // The squares run from one before the first inner corner to one past the last, (width + 1)
        // x (height + 1) in all; the + 2 keeps the sum from being negative, so square (-1, -1) is
        // black. Edges fall on whole texels, and cv::rectangle leaves out a Rect's right and
        // bottom edges, so neighbours share no texel.
        for (int b = -1; b < options.height; ++b) {
            for (int a = -1; a < options.width; ++a) {
                if ((a + b + 2) % 2 == 0) {
                    const cv::Point2d from = texel(a * square, b * square);
                    const cv::Point2d to = texel((a + 1) * square, (b + 1) * square);
                    cv::rectangle(board.drawing,
                                  cv::Rect(cv::Point(static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y))),
                                           cv::Point(static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.y)))),
                                  cv::Scalar(Black), cv::FILLED);
                }
            }
        }
    } else {
        // Drawn anti-aliased with 4 fractional bits, so centre and radius are scaled by 16: at 160
        // texels per square the radius of 0.3 square is 48 texels, 768 in these units.
        const int shift = 4;
        const double one = 1 << shift;
        const int radius = static_cast<int>(std::lround(0.3 * square * board.texelsPerUnit * one));
        for (const cv::Point2d& point : board.points) {
            // Texel centres lie at half-integers of the drawing's coordinates.
            const cv::Point2d centre = texel(point.x, point.y) - cv::Point2d(0.5, 0.5);
            cv::circle(board.drawing,
                       cv::Point(static_cast<int>(std::lround(centre.x * one)), static_cast<int>(std::lround(centre.y * one))),
                       radius, cv::Scalar(Black), cv::FILLED, cv::LINE_AA, shift);
        }
    }
    return board;
}

struct PoseSpec {
    double rx, ry, rz;  // degrees
    double ox, oy;      // aim, as a fraction of the half image from its centre
};

// Twelve poses: one straight on, the others tilted up to 30 degrees about x and y, turned up to 20
// degrees about z and aimed up to 0.35 of the half image off centre.
const PoseSpec Poses[] = {
    {0, 0, 0, 0.0, 0.0},       {30, 0, 5, 0.0, -0.35},    {-30, 0, -5, 0.0, 0.35},  {0, 30, 3, -0.35, 0.0},
    {0, -30, -3, 0.35, 0.0},   {20, 20, 10, -0.3, -0.3},  {-20, 20, -10, -0.3, 0.3}, {20, -20, -8, 0.3, -0.3},
    {-20, -20, 8, 0.3, 0.3},   {10, -15, 20, 0.1, 0.0},   {-15, 10, -20, -0.1, 0.1}, {25, 25, 0, 0.0, 0.0},
};

// The product Rz Ry Rx turns about x first, then y, then z, all about the camera's fixed axes.
cv::Matx33d rotationOf(const PoseSpec& spec)
{
    const double x = spec.rx * CV_PI / 180.0;
    const double y = spec.ry * CV_PI / 180.0;
    const double z = spec.rz * CV_PI / 180.0;
    const cv::Matx33d rx(1, 0, 0, 0, std::cos(x), -std::sin(x), 0, std::sin(x), std::cos(x));
    const cv::Matx33d ry(std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y));
    const cv::Matx33d rz(std::cos(z), -std::sin(z), 0, std::sin(z), std::cos(z), 0, 0, 0, 1);
    return rz * ry * rx;
}

// Whether the whole board, margin included, lies inside the image.
bool isInside(const Board& board, const cv::Matx33d& rotation, const cv::Vec3d& translation, const Lens& lens,
              const Intrinsics& intrinsics, const cv::Size& imageSize)
{
    // 33 points along each edge of the extent, corners included; the board fails if the lens
    // misses one or it lands less than 2 pixels from the first or last pixel centre in either
    // direction. Only the edges are tested.
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        const cv::Point2d edge[] = {
            {board.extent.x + f * board.extent.width, board.extent.y},
            {board.extent.x + f * board.extent.width, board.extent.y + board.extent.height},
            {board.extent.x, board.extent.y + f * board.extent.height},
            {board.extent.x + board.extent.width, board.extent.y + f * board.extent.height},
        };
        for (const cv::Point2d& point : edge) {
            cv::Point2d projected;
            if (!lens.project(rotation * cv::Vec3d(point.x, point.y, 0.0) + translation, projected)) {
                return false;
            }
            const cv::Point2d pixel = intrinsics.pixel(projected);
            if (pixel.x < 2.0 || pixel.y < 2.0 || pixel.x > imageSize.width - 3.0 || pixel.y > imageSize.height - 3.0) {
                return false;
            }
        }
    }
    return true;
}

Pose poseMade(const PoseSpec& spec, const Board& board, const Lens& lens, const Intrinsics& intrinsics,
              const cv::Size& imageSize)
{
    const cv::Matx33d rotation = rotationOf(spec);
    // The midpoint of the first and last board points is placed on the ray through the aim pixel;
    // ox = 0.35 in a 640-wide image aims at column 639 * 0.675 = 431.3.
    const cv::Point2d centre(0.5 * (board.points.front().x + board.points.back().x),
                             0.5 * (board.points.front().y + board.points.back().y));
    cv::Vec3d aim;
    const cv::Point2d aimPoint = intrinsics.normalised((imageSize.width - 1) * (0.5 + 0.5 * spec.ox),
                                                      (imageSize.height - 1) * (0.5 + 0.5 * spec.oy));
    if (!lens.ray(aimPoint.x, aimPoint.y, aim)) {
        throw std::runtime_error("synthetic target: the lens does not see the image's middle");
    }
    // Scaled to z = 1 so that distance below is a depth; z is positive for both lens models.
    aim /= aim[2];
    // Start where the board would fill most of the image, and step back
    // until all of it is seen.
    const double fill = 0.7;
    // Pinhole depth at which the extent spans 70 % of the image width or height, whichever needs
    // more: fx = 512, an extent 12 wide and 640 pixels give 512 * 12 / 448 = 13.7. Each failed
    // attempt moves 4 % back, so the last of 100 is about 49 times the first.
    double distance = std::max(intrinsics.fx * board.extent.width / (fill * imageSize.width),
                               intrinsics.fy * board.extent.height / (fill * imageSize.height));
    for (int attempt = 0; attempt < 100; ++attempt, distance *= 1.04) {
        // Chosen so that rotation * centre + translation = aim * distance: the board's middle
        // lands on the aim ray at that depth.
        const cv::Vec3d translation = aim * distance - rotation * cv::Vec3d(centre.x, centre.y, 0.0);
        if (isInside(board, rotation, translation, lens, intrinsics, imageSize)) {
            cv::Vec3d rotationVector;
            cv::Rodrigues(rotation, rotationVector);
            Pose pose;
            for (int i = 0; i < 3; ++i) {
                pose.rotation[static_cast<std::size_t>(i)] = rotationVector[i];
                pose.translation[static_cast<std::size_t>(i)] = translation[i];
            }
            return pose;
        }
    }
    throw std::runtime_error("synthetic target: no distance shows the whole board");
}

// Works backward from the image: each sample's ray meets the board plane, the drawing is sampled
// there, and the samples are averaged into pixels.
cv::Mat viewRender(const Board& board, const Pose& pose, const cv::Mat& rays, const TargetOptions& options)
{
    cv::Matx33d rotation;
    cv::Rodrigues(cv::Vec3d(pose.rotation[0], pose.rotation[1], pose.rotation[2]), rotation);
    // Camera ray of board point (x, y): H (x, y, 1); its inverse finds the
    // board point a ray meets, in front of the camera when z > 0.
    const cv::Matx33d homography(rotation(0, 0), rotation(0, 1), pose.translation[0], rotation(1, 0),
                                 rotation(1, 1), pose.translation[1], rotation(2, 0), rotation(2, 1),
                                 pose.translation[2]);
    const cv::Matx33d inverse = homography.inv();
    cv::Mat mapX(rays.size(), CV_32FC1);
    cv::Mat mapY(rays.size(), CV_32FC1);
    cv::parallel_for_(cv::Range(0, rays.rows), [&](const cv::Range& range) {
        for (int row = range.start; row < range.end; ++row) {
            const cv::Vec3f* ray = rays.ptr<cv::Vec3f>(row);
            float* x = mapX.ptr<float>(row);
            float* y = mapY.ptr<float>(row);
            for (int column = 0; column < rays.cols; ++column) {
                const cv::Vec3d q = inverse * cv::Vec3d(ray[column]);
                // Samples the lens does not see (z = 0 from raysMade), or whose ray meets the
                // plane behind the camera, go far outside the drawing and get Background from
                // remap.
                if (ray[column][2] <= 0.0f || q[2] <= 1e-12) {
                    x[column] = -1e6f;
                    y[column] = -1e6f;
                    continue;
                }
                // Less half a texel, since remap puts texel centres at whole coordinates.
                x[column] = static_cast<float>((q[0] / q[2] - board.extent.x) * board.texelsPerUnit - 0.5);
                y[column] = static_cast<float>((q[1] / q[2] - board.extent.y) * board.texelsPerUnit - 0.5);
            }
        }
    });
    cv::Mat sampled;
    // Everything beyond the drawing, such as the plane past the margin, takes Background;
    // INTER_AREA then averages each samples x samples block into one pixel, smoothing the edges.
    cv::remap(board.drawing, sampled, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(Background));
    cv::Mat image;
    cv::resize(sampled, image, cv::Size(options.imageWidth, options.imageHeight), 0.0, 0.0, cv::INTER_AREA);
    return image;
}

// The ray of every sample (z = 0 where the lens sees nothing).
cv::Mat raysMade(const Lens& lens, const Intrinsics& intrinsics, const TargetOptions& options)
{
    // Rays depend only on the camera and the grid, which is samples times the image in each
    // direction, so one set serves every view.
    const int samples = options.samples;
    cv::Mat rays(options.imageHeight * samples, options.imageWidth * samples, CV_32FC3);
    cv::parallel_for_(cv::Range(0, rays.rows), [&](const cv::Range& range) {
        for (int row = range.start; row < range.end; ++row) {
            cv::Vec3f* ray = rays.ptr<cv::Vec3f>(row);
            // Pixel centres are at whole coordinates; a pixel's samples
            // spread evenly over it.
            const double v = (row + 0.5) / samples - 0.5;
            for (int column = 0; column < rays.cols; ++column) {
                // With samples = 2, sample columns 0 and 1 give u = -0.25 and 0.25, around the
                // centre of pixel 0.
                const double u = (column + 0.5) / samples - 0.5;
                const cv::Point2d point = intrinsics.normalised(u, v);
                cv::Vec3d direction;
                ray[column] = lens.ray(point.x, point.y, direction) ? cv::Vec3f(direction) : cv::Vec3f(0, 0, 0);
            }
        }
    });
    return rays;
}

void optionsCheck(const TargetOptions& options, const Merrow::DewarpResult& camera)
{
    // A square size of NaN fails too, through the negated comparison.
    if (options.width < 3 || options.height < 3 || options.views < 1 || options.samples < 1 ||
        options.imageWidth < 64 || options.imageHeight < 64 || !(options.squareSize > 0.0f)) {
        throw std::runtime_error("synthetic target: options out of range");
    }
    // The wide-angle Lens models only the two radial terms, so tangential ones would render a
    // camera other than the one returned.
    if (options.mode == Merrow::WideAngle && (camera.coefficients[2] != 0.0 || camera.coefficients[3] != 0.0)) {
        throw std::runtime_error("synthetic target: the wide-angle camera must have no tangential distortion");
    }
    if (options.mode == Merrow::Fisheye && camera.matrix[1] != 0.0) {
        throw std::runtime_error("synthetic target: the fisheye camera must have no skew");
    }
}

}  // namespace

// For 640 x 480 this gives a focal length of 288 (fisheye) or 512 (wide angle), cx = 319.5 + 9.6 =
// 329.1 and cy = 239.5 - 5.76 = 233.74.
Merrow::DewarpResult cameraDefault(Merrow::Mode mode, int imageWidth, int imageHeight)
{
    const double w = imageWidth;
    const double h = imageHeight;
    const double focal = mode == Merrow::Fisheye ? 0.45 * w : 0.8 * w;
    Merrow::DewarpResult camera{};
    const double matrix[9] = {focal, 0.0, 0.5 * (w - 1) + 0.015 * w, 0.0, focal, 0.5 * (h - 1) - 0.012 * h, 0.0, 0.0, 1.0};
    std::copy(matrix, matrix + 9, camera.matrix);
    if (mode == Merrow::Fisheye) {
        const double coefficients[4] = {0.04, -0.012, 0.004, -0.001};
        std::copy(coefficients, coefficients + 4, camera.coefficients);
    } else {
        const double coefficients[4] = {-0.25, 0.08, 0.0, 0.0};
        std::copy(coefficients, coefficients + 4, camera.coefficients);
    }
    return camera;
}

std::vector<std::array<float, 3>> boardPoints(const TargetOptions& options)
{
    // Row-major, width points per row in squareSize units, the order TargetDetector uses. For the
    // asymmetric grid, width 4 gives columns 0, 2, 4, 6 in even rows and 1, 3, 5, 7 in odd ones.
    std::vector<std::array<float, 3>> points;
    for (int i = 0; i < options.height; ++i) {
        for (int j = 0; j < options.width; ++j) {
            const int column = options.pattern == Merrow::Acircles ? 2 * j + i % 2 : j;
            points.push_back({static_cast<float>(column) * options.squareSize,
                              static_cast<float>(i) * options.squareSize, 0.0f});
        }
    }
    return points;
}

TargetViews targetViewsWrite(const TargetOptions& options)
{
    TargetViews views;
    // optionsCheck needs the chosen camera, so it runs after the choice; hasCamera alone decides
    // whether options.camera is used.
    views.camera = options.hasCamera ? options.camera : cameraDefault(options.mode, options.imageWidth, options.imageHeight);
    optionsCheck(options, views.camera);
    const Lens lens(options.mode, views.camera.coefficients);
    const Intrinsics intrinsics(views.camera);
    const cv::Size imageSize(options.imageWidth, options.imageHeight);
    // One to two texels per sample where the board is seen.
    const Board board = boardMade(options, options.samples * std::max(options.imageWidth, options.imageHeight));
    const cv::Mat rays = raysMade(lens, intrinsics, options);

    const int poseCount = static_cast<int>(sizeof Poses / sizeof Poses[0]);
    for (int i = 0; i < options.views; ++i) {
        // Past the table's twelve, poses repeat with rz raised 7 degrees per full round: view i =
        // 12 repeats the straight-on pose turned 7 degrees.
        PoseSpec spec = Poses[i % poseCount];
        // Repeated poses turn a little further each round.
        spec.rz += 7.0 * (i / poseCount);
        const Pose pose = poseMade(spec, board, lens, intrinsics, imageSize);
        const cv::Mat image = viewRender(board, pose, rays, options);
        char number[16];
        // One-based, at least two digits: the first view becomes folder/prefix-01.jpg. A failed
        // write throws and leaves earlier images in place.
        std::snprintf(number, sizeof number, "-%02d.jpg", i + 1);
        const std::string path = options.folder + "/" + options.prefix + number;
        if (!cv::imwrite(path, image, {cv::IMWRITE_JPEG_QUALITY, 95})) {
            throw std::runtime_error("synthetic target: " + path + " cannot be written");
        }
        // paths and poses stay in step, index for index.
        views.paths.push_back(path);
        views.poses.push_back(pose);
    }
    return views;
}

}  // namespace clb::synthetic
