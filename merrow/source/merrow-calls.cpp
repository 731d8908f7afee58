/*
 * Returns one compile-time table of the two dewarp calibration entry points.
 */
#include "clb/merrow-calls.h"

const clb::MerrowCalls* clbMerrowCalls()
{
    static constexpr clb::MerrowCalls calls{&clb::Merrow::dewarpCalibration, &clb::Merrow::dewarpCalibrationFromYaml};
    return &calls;
}
