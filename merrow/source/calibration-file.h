#pragma once

#include "clb/merrow.h"

#include <string>

namespace clb {

// The YAML file of a calibration: written whole or not at all, and read
// back into a result.
class CalibrationFile {
public:
    // The keys of the two entries that every calibration file holds: the
    // 3 x 3 camera matrix and the 1 x 4 distortion coefficients, both as
    // OpenCV matrices of doubles.
    static const char* const MatrixKey;
    static const char* const CoefficientsKey;

    // Throws CalibrationFailure unless a file can be written under
    // `fileName`: a name is given, its folder exists and takes new files,
    // and no folder has that name. Checked before a calibration starts, so
    // that its time is not lost; save() still checks every step.
    static void writableCheck(const std::string& fileName);

    // Writes `text` to `fileName`: first to a new file beside it, which
    // then replaces `fileName` in one step, so that a failure leaves
    // neither a half-written file nor a damaged older one. Throws
    // CalibrationFailure.
    static void save(const std::string& fileName, const std::string& text);

    // The camera matrix and coefficients of `fileName`, exactly as written.
    // Throws CalibrationFailure when the file cannot be read or lacks
    // either entry, or an entry has the wrong shape or a value that is not
    // a finite number; extra coefficients are accepted only as zeros.
    static Merrow::DewarpResult load(const std::string& fileName);
};

}  // namespace clb
