// A calibration library of its own behind the library's entry point, for
// the tests of how the dewarp pages load the library. It has no
// clb::Merrow functions and no OpenCV, so whatever a page gets from it came
// through clbMerrowCalls; its answers show what it was handed. Built with
// STAND_IN_INCOMPLETE, its record lacks the call that reads a file.

#include "clb/merrow-calls.h"

namespace {

// The matrix 101 ... 109, then the number of images and the target's
// corners per row and per column as the first three coefficients.
int calibration(clb::Merrow::DewarpParameters parameters, clb::Merrow::DewarpResult& result)
{
    for (int i = 0; i < 9; ++i) {
        result.matrix[i] = 101.0 + i;
    }
    result.coefficients[0] = double(parameters.images.size());
    result.coefficients[1] = parameters.width;
    result.coefficients[2] = parameters.height;
    result.coefficients[3] = 0.125;
    return 7;
}

#if !defined(STAND_IN_INCOMPLETE)
// The matrix 201 ... 209, then the length of the file's name.
void calibrationFromYaml(std::string fileName, clb::Merrow::DewarpResult& result)
{
    for (int i = 0; i < 9; ++i) {
        result.matrix[i] = 201.0 + i;
    }
    result.coefficients[0] = double(fileName.size());
    result.coefficients[1] = -0.5;
    result.coefficients[2] = 0.25;
    result.coefficients[3] = -0.125;
}
#endif

}  // namespace

const clb::MerrowCalls* clbMerrowCalls()
{
#if defined(STAND_IN_INCOMPLETE)
    static constexpr clb::MerrowCalls calls{&calibration, nullptr};
#else
    static constexpr clb::MerrowCalls calls{&calibration, &calibrationFromYaml};
#endif
    return &calls;
}
