#pragma once

#include <clb/merrow.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// The two calls of the calibration library (libmerrow) that the dewarp
// pages make, in one place. They default to the library's own calls; a test
// puts a stand-in here to see what a page hands the library and to answer
// for it, and puts the default back afterwards.
//
//     DewarpLibrary::fCalibration = [](clb::Merrow::DewarpParameters parameters,
//                                      clb::Merrow::DewarpResult& result) { ...; return 0; };
//
// lumidesk does not link the library: it and OpenCV beneath it are loaded
// when a page first calls into it, so that starting the program does not pay
// for them, and the program and every other page work without them. When
// the library cannot be loaded, the call raises a std::runtime_error that
// says so, which the page shows in the status bar.
struct DewarpLibrary {
    using Calibration = std::function<int(clb::Merrow::DewarpParameters, clb::Merrow::DewarpResult&)>;
    using CalibrationFromYaml = std::function<void(std::string, clb::Merrow::DewarpResult&)>;

    // clb::Merrow::dewarpCalibration: run by "Select Images to Calibrate".
    static Calibration fCalibration;
    // clb::Merrow::dewarpCalibrationFromYaml: run by "Load from File".
    static CalibrationFromYaml fCalibrationFromYaml;

    // The library's file name ("libmerrow.so").
    static QString fileName();
    // Where the library is looked for, in this order: the lib folder beside
    // the program's folder (bin/../lib, as in the build tree), the program's
    // own folder, then the system's library search by file name alone.
    static QStringList places();
    // A test points the loader at this file alone (empty: the places above).
    static QString fileTried;
};

// The result travels by value in the calibration page's signal.
Q_DECLARE_METATYPE(clb::Merrow::DewarpResult)
