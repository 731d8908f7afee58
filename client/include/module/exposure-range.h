#pragma once

#include "rest/ae.h"
#include "rest/sensor.h"

// The arithmetic of the exposure control page, in single precision.
namespace exposure {

// The integration time row's bounds in whole milliseconds: the sensor's
// range rounded down to multiples of the flicker step (8 ms at 120 Hz,
// else 10 ms).
struct Bounds {
    int min;
    int max;
};
Bounds integrationBounds(const rest::Sensor::Status::Range& integrationTime,
                         rest::Ae::Config::V1::Ecm::FlickerPeriod flickerPeriod);

// Where the exposure lies between the sensor's smallest and largest:
// gain x time / (largest gain x time - smallest gain x time) x 100,
// truncated. Outside 0..100 the bar keeps what it shows; without a usable
// denominator (zero, not finite) there is nothing to show.
struct Bar {
    enum Kind { Value, Keep, Empty };
    Kind kind;
    int value;
};
Bar exposureBar(const rest::Sensor::Config::Exposure& exposure, const rest::Sensor::Status& status);

}  // namespace exposure
