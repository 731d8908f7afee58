#pragma once

#include <stdexcept>
#include <string>

namespace clb {

// What the library throws when a step of its own fails; the text says what
// failed and always contains "failed".
class CalibrationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace clb
