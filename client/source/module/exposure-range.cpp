/*
 * Pure helpers for the exposure page. One turns the sensor's integration-time range, read in
 * seconds, into whole-millisecond bounds aligned to a flicker-dependent step. The other computes
 * the exposure bar's percentage and says whether to show it, clear the bar or leave it as it is.
 */
#include "module/exposure-range.h"

#include "module/record-value.h"

#include <cmath>

namespace exposure {

Bounds integrationBounds(const rest::Sensor::Status::Range& integrationTime,
                         rest::Ae::Config::V1::Ecm::FlickerPeriod flickerPeriod)
{
    // Example: a maximum of 0.033 s is 33 ms; at 120 Hz this floors to a multiple of 8, giving 32,
    // and at any other period it floors to a multiple of 10, giving 30.
    const float step = flickerPeriod == rest::Ae::Config::V1::Ecm::FlickerPeriod120Hz ? 8.0f : 10.0f;
    const float max = step * std::floor(1000.0f * integrationTime.max / step);
    const float min = step * std::floor(1000.0f * integrationTime.min / step);
    return {recordValue<int>(min), recordValue<int>(max)};
}

Bar exposureBar(const rest::Sensor::Config::Exposure& exposure, const rest::Sensor::Status& status)
{
    // The denominator is the largest gain-time product minus the smallest; a zero or non-finite
    // span empties the bar.
    const float denominator =
        status.gain.max * status.integrationTime.max - status.gain.min * status.integrationTime.min;
    if (!std::isfinite(denominator) || denominator == 0.0f) {
        return {Bar::Empty, 0};
    }
    const float percent = exposure.gain * exposure.integrationTime / denominator * 100.0f;
    if (!std::isfinite(percent)) {
        return {Bar::Empty, 0};
    }
    const int value = recordValue<int>(percent);
    if (value < 0 || value > 100) {
        return {Bar::Keep, value};
    }
    return {Bar::Value, value};
}

}  // namespace exposure
