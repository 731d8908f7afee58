#pragma once

#include <clb/merrow.h>

#include <QMetaType>

#include <functional>
#include <string>

// The two calls of the calibration library (libmerrow) that the dewarp
// pages make, in one place. They default to the library's own calls; a test
// puts a stand-in here to see what a page hands the library and to answer
// for it, and puts the default back afterwards.
//
//     DewarpLibrary::fCalibration = [](clb::Merrow::DewarpParameters parameters,
//                                      clb::Merrow::DewarpResult& result) { ...; return 0; };
struct DewarpLibrary {
    using Calibration = std::function<int(clb::Merrow::DewarpParameters, clb::Merrow::DewarpResult&)>;
    using CalibrationFromYaml = std::function<void(std::string, clb::Merrow::DewarpResult&)>;

    // clb::Merrow::dewarpCalibration: run by "Select Images to Calibrate".
    static Calibration fCalibration;
    // clb::Merrow::dewarpCalibrationFromYaml: run by "Load from File".
    static CalibrationFromYaml fCalibrationFromYaml;
};

// The result travels by value in the calibration page's signal.
Q_DECLARE_METATYPE(clb::Merrow::DewarpResult)
