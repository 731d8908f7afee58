#pragma once

// Synthetic calibration targets for tests and benchmarks: a chessboard or
// a circle grid photographed by a camera whose lens model is known exactly.
// Each view is rendered by following every pixel's ray (through the lens
// model, then to the board plane under the view's pose) and sampling a
// high-resolution drawing of the target, several samples per pixel; the
// views are written as JPEG files.

#include "clb/merrow.h"

#include <array>
#include <string>
#include <vector>

namespace clb::synthetic {

// What to render. The target is described as in Merrow::DewarpParameters.
struct TargetOptions {
    Merrow::Pattern pattern = Merrow::Chessboard;
    Merrow::Mode mode = Merrow::Fisheye;  // lens model of the camera
    int width = 9;                        // points per row of the target
    int height = 7;                       // rows of points
    float squareSize = 30.0f;
    int views = 8;                        // 1 to 12 different poses, repeated beyond
    int imageWidth = 640;
    int imageHeight = 480;
    int samples = 3;                      // samples per pixel along each axis
    std::string folder = ".";             // where the files go
    std::string prefix = "view";          // file names: <prefix>-01.jpg, ...
    // The camera: `hasCamera` false takes cameraDefault(mode, imageWidth,
    // imageHeight). The wide-angle model must have no tangential distortion
    // (coefficients k1 k2 0 0); the fisheye model has no skew.
    bool hasCamera = false;
    Merrow::DewarpResult camera{};
};

// Pose of the board in one view: rotation vector and translation, as
// OpenCV's projection takes them (board points in the units of the square
// size, z = 0 on the board).
struct Pose {
    std::array<double, 3> rotation{};
    std::array<double, 3> translation{};
};

struct TargetViews {
    std::vector<std::string> paths;  // the JPEG files, in the order of the poses
    Merrow::DewarpResult camera{};    // the camera they were rendered through
    std::vector<Pose> poses;
};

// A plausible camera for the model and image size: the fisheye sees about
// 75 degrees off axis in the image corners, the wide angle about 40, both
// with a principal point off the image centre.
Merrow::DewarpResult cameraDefault(Merrow::Mode mode, int imageWidth, int imageHeight);

// The target's points on the board, row by row (z = 0), in the order in
// which a calibration finds them.
std::vector<std::array<float, 3>> boardPoints(const TargetOptions& options);

// Renders options.views views and writes them. Throws std::runtime_error
// when the options cannot be rendered or a file cannot be written.
TargetViews targetViewsWrite(const TargetOptions& options);

}  // namespace clb::synthetic
