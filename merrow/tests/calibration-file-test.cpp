// Reading a calibration file back: every double exactly as written, and a
// clear failure for a file that is no calibration, with the result left
// alone.

#include "clb/merrow.h"
#include "result-check.h"
#include "test-environment.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

using clb::Merrow;
using clb::test::fileWrite;
using clb::test::isSame;
using clb::test::sentinel;

// Values that lose bits in any shorter form than the full 17 digits (and a
// negative zero, which equals zero).
TEST(CalibrationFile, ReadsEveryDigitBack)
{
    const cv::Matx33d matrix(1.0 / 3.0, 2e-300, 329.10000000000002, -0.0, std::nextafter(288.0, 1000.0),
                             233.74000000000001, 0.0, 0.0, 1.0);
    const cv::Matx14d coefficients(0.04, -1.0 / 7.0, std::numeric_limits<double>::denorm_min(), -123456.78901234567);
    {
        // The FileStorage lives in its own scope so that its destructor closes and flushes
        // written.yml before the read below opens it.
        cv::FileStorage file("written.yml", cv::FileStorage::WRITE);
        file << "camera_matrix" << cv::Mat(matrix) << "distortion_coefficients" << cv::Mat(coefficients);
    }
    // The result starts from sentinel(), so any element the read leaves untouched keeps the
    // sentinel's value and is compared as such.
    Merrow::DewarpResult result = sentinel();
    Merrow::dewarpCalibrationFromYaml("written.yml", result);
    // EXPECT_EQ, not EXPECT_NEAR: each double must come back bit for bit, in the same row-major
    // order as matrix.val.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(result.matrix[i], matrix.val[i]) << "matrix element " << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result.coefficients[i], coefficients.val[i]) << "coefficient " << i;
    }
}

// Files of other OpenCV tools: coefficients as a column, in floats, or with
// a fifth coefficient that is zero.
TEST(CalibrationFile, AcceptsOtherShapesOfTheSameModel)
{
    // A valid 3 x 3 matrix in OpenCV's YAML form; elements 0, 4 and 5 in row-major order are 500,
    // 501 and 240, which the loop checks.
    const std::string matrix = "camera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n"
                               "   data: [ 500., 0., 320., 0., 501., 240., 0., 0., 1. ]\n";
    // The three cases are a 4 x 1 column of doubles, a 1 x 4 row of floats ("dt: f") and a 5 x 1
    // column whose fifth value is zero.
    const std::string cases[] = {
        "distortion_coefficients: !!opencv-matrix\n   rows: 4\n   cols: 1\n   dt: d\n"
        "   data: [ -0.25, 0.08, 0.001, -0.002 ]\n",
        "distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 4\n   dt: f\n"
        "   data: [ -0.25, 0.08, 0.001, -0.002 ]\n",
        "distortion_coefficients: !!opencv-matrix\n   rows: 5\n   cols: 1\n   dt: d\n"
        "   data: [ -0.25, 0.08, 0.001, -0.002, 0. ]\n",
    };
    for (const std::string& coefficients : cases) {
        SCOPED_TRACE(coefficients);
        fileWrite("other.yml", "%YAML:1.0\n---\n" + matrix + coefficients);
        Merrow::DewarpResult result = sentinel();
        Merrow::dewarpCalibrationFromYaml("other.yml", result);
        EXPECT_EQ(result.matrix[0], 500.0);
        EXPECT_EQ(result.matrix[4], 501.0);
        EXPECT_EQ(result.matrix[5], 240.0);
        // The tolerances leave room for the float case, where -0.002 is stored only to float
        // precision.
        EXPECT_NEAR(result.coefficients[0], -0.25, 1e-7);
        EXPECT_NEAR(result.coefficients[3], -0.002, 1e-9);
    }
}

// One failure case: name gives both the test name and the file name (name + ".yml"); what must
// appear in the exception text.
struct BadFile {
    const char* name;
    const char* text;  // nullptr: no file is made
    const char* what;
};

// Names the case in test output (and in the test names that CTest lists).
void PrintTo(const BadFile& c, std::ostream* stream)
{
    *stream << c.name;
}

// Valid entries that the cases pull in through the marks <matrix> and <coefficients>, so each case
// spells out only the part it breaks.
const char* const Matrix = "camera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n"
                           "   data: [ 500., 0., 320., 0., 500., 240., 0., 0., 1. ]\n";
const char* const Coefficients = "distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 4\n   dt: d\n"
                                 "   data: [ -0.25, 0.08, 0., 0. ]\n";

class CalibrationFileFailure : public ::testing::TestWithParam<BadFile> {};

TEST_P(CalibrationFileFailure, FailsAndLeavesTheResult)
{
    const BadFile& bad = GetParam();
    const std::string name = std::string(bad.name) + ".yml";
    if (bad.text != nullptr) {
        std::string text = bad.text;
        // Only the first occurrence of each mark is replaced; every case text uses each mark at
        // most once.
        for (const auto& [mark, entry] : {std::pair<std::string, std::string>{"<matrix>", Matrix},
                                          std::pair<std::string, std::string>{"<coefficients>", Coefficients}}) {
            const std::size_t at = text.find(mark);
            if (at != std::string::npos) {
                text.replace(at, mark.size(), entry);
            }
        }
        // A case with text nullptr skips this step, so the read meets a file that does not exist.
        fileWrite(name, text);
    }
    Merrow::DewarpResult result = sentinel();
    try {
        Merrow::dewarpCalibrationFromYaml(name, result);
        // Reached only when the read returns normally, which counts as a failed test.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& exception) {
        const std::string text = exception.what();
        // Every message must name the file after the common prefix and also hold the case's own
        // phrase.
        EXPECT_NE(text.find("Reading the dewarp calibration failed: " + name), std::string::npos) << text;
        EXPECT_NE(text.find(bad.what), std::string::npos) << text;
    }
    // A failed read must leave every field of the caller's result exactly as it was.
    EXPECT_TRUE(isSame(result, sentinel()));
}

// The cases run from no file at all, through an empty file and text that is not YAML, to
// well-formed files whose entries have the wrong shape, type or value. "MatrixDataShort" gives 3
// of the 9 values and expects only the generic "failed".
const BadFile BadFiles[] = {
    {"Missing", nullptr, "No such file"},
    {"Empty", "", "not a calibration file"},
    {"NotYaml", "\x01\x02 [ { : not yaml at all", "failed"},
    {"NoMatrix", "%YAML:1.0\n---\n<coefficients>", "no camera matrix"},
    {"NoCoefficients", "%YAML:1.0\n---\n<matrix>", "no distortion coefficients"},
    {"MatrixAsNumber", "%YAML:1.0\n---\ncamera_matrix: 5\n<coefficients>", "no camera matrix"},
    {"MatrixAsList", "%YAML:1.0\n---\ncamera_matrix: [ 1, 0, 0, 0, 1, 0, 0, 0, 1 ]\n<coefficients>",
     "no camera matrix"},
    {"MatrixThreeByTwo",
     "%YAML:1.0\n---\ncamera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 2\n   dt: d\n"
     "   data: [ 1., 0., 0., 1., 0., 0. ]\n<coefficients>",
     "the camera matrix is 3 x 2, not 3 x 3"},
    {"MatrixTwoChannels",
     "%YAML:1.0\n---\ncamera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: \"2d\"\n"
     "   data: [ 1., 0., 0., 1., 0., 0., 1., 0., 0., 1., 0., 0., 1., 0., 0., 1., 0., 0. ]\n<coefficients>",
     "no camera matrix"},
    {"MatrixDataShort",
     "%YAML:1.0\n---\ncamera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n"
     "   data: [ 1., 0., 0. ]\n<coefficients>",
     "failed"},
    {"ThreeCoefficients",
     "%YAML:1.0\n---\n<matrix>distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 3\n   dt: d\n"
     "   data: [ 1., 0., 0. ]\n",
     "the distortion coefficients are 1 x 3"},
    {"CoefficientsTwoRows",
     "%YAML:1.0\n---\n<matrix>distortion_coefficients: !!opencv-matrix\n   rows: 2\n   cols: 3\n   dt: d\n"
     "   data: [ 1., 0., 0., 0., 0., 0. ]\n",
     "the distortion coefficients are 2 x 3"},
    {"FifthCoefficient",
     "%YAML:1.0\n---\n<matrix>distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 5\n   dt: d\n"
     "   data: [ -0.25, 0.08, 0., 0., 0.01 ]\n",
     "beyond the fourth"},
    {"NotANumber",
     "%YAML:1.0\n---\n<matrix>distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 4\n   dt: d\n"
     "   data: [ .Nan, 0.08, 0., 0. ]\n",
     "not a finite number"},
    {"Infinite",
     "%YAML:1.0\n---\ncamera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n"
     "   data: [ .Inf, 0., 320., 0., 500., 240., 0., 0., 1. ]\n<coefficients>",
     "not a finite number"},
};

// The lambda turns each case's name into the test name, so the names must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, CalibrationFileFailure, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// The return value of mkdir is not checked; a folder already left there by an earlier run serves
// just as well.
TEST(CalibrationFile, FolderIsNoFile)
{
    ::mkdir("folder.yml", 0755);
    Merrow::DewarpResult result = sentinel();
    try {
        Merrow::dewarpCalibrationFromYaml("folder.yml", result);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& exception) {
        // EXPECT_STREQ checks the whole message, because this case has a single fixed text.
        EXPECT_STREQ(exception.what(), "Reading the dewarp calibration failed: folder.yml: not a file");
    }
    EXPECT_TRUE(isSame(result, sentinel()));
}

}  // namespace
