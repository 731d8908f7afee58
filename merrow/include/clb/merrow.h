#pragma once

// libmerrow: the lens calibration behind the dewarp pages. It finds a
// calibration target (a chessboard or a grid of circles) in a set of still
// images, solves for the camera matrix and the distortion coefficients of
// a fisheye or wide-angle lens, and keeps the result in a YAML file that
// can be read back later.

#include <cstdint>
#include <string>
#include <vector>

#if defined(MERROW_BUILD)
#define MERROW_EXPORT __attribute__((visibility("default")))
#else
#define MERROW_EXPORT
#endif

namespace clb {

class MERROW_EXPORT Merrow {
public:
    // Lens model.
    enum Mode : int32_t { Fisheye = 0, WideAngle = 1 };

    // Calibration target.
    enum Pattern : int32_t { Acircles = 0, Chessboard = 1, Circles = 2 };

    // The options of the chosen lens model; both share the same three bytes.
    union ModeConfig {
        struct {
            bool isCheckCond;
            bool isFixSkew;
            bool isRecomputeExtrinsic;
        } fisheye;
        struct {
            bool isFixAspectRatio;
            bool isFixPrincipalPoint;
            bool isZeroTangentDist;
        } wideAngle;
    };

    struct MERROW_EXPORT DewarpParameters {
        DewarpParameters();
        DewarpParameters(const DewarpParameters& other);
        DewarpParameters& operator=(const DewarpParameters& other);
        ~DewarpParameters();

        int32_t width = 9;          // inner corners (or circles) per row of the target
        int32_t height = 7;         // inner corners (or circles) per column
        float squareSize = 30.0f;   // size of one square of the target, or the spacing of its circles
        int32_t frameNumbers = 0;   // number of images
        float aspectRatio = 1.0f;   // fx / fy, when the wide-angle model fixes it
        int32_t delay = 300;
        bool isWritePoints = true;
        bool isWriteExtrinsic = true;
        bool isFlipVertical = false;
        bool isVideoFile = false;
        bool isUndistortImage = false;
        std::string outputFileName = "wide110_test_calibration.yml";
        bool isShowUndistorted = true;
        int32_t cameraId = 0;
        std::string inputFileName;
        std::vector<std::string> images;
        Mode mode = Fisheye;
        ModeConfig modeConfig;
        Pattern pattern = Chessboard;
    };

    struct DewarpResult {
        double matrix[9];         // camera matrix, row by row
        double coefficients[4];   // distortion coefficients
    };

    // Calibrates from `parameters.images` and writes the result to
    // `parameters.outputFileName`. Fills `result` in place and returns 0;
    // throws a std::exception whose text says what failed otherwise, and
    // then leaves `result` as it was.
    static int dewarpCalibration(DewarpParameters parameters, DewarpResult& result);

    // Reads the camera matrix and the coefficients of a file that
    // dewarpCalibration() wrote. Throws as above.
    static void dewarpCalibrationFromYaml(std::string fileName, DewarpResult& result);
};

}  // namespace clb
