#pragma once

#include "workbase-export.h"

#include <exception>
#include <string>

namespace t_common {

// The system's own failure: an integer code and a text.
//   -1 JSON text not parseable
//    1 serial port failure
//    6 Base64 record size mismatch
//    9 a required object is missing
class WORKBASE_API LogicError : public std::exception {
public:
    LogicError(int error, const std::string& message) : error(error), message(message) {}
    ~LogicError() override = default;

    const char* what() const noexcept override { return message.c_str(); }

    int error;
    std::string message;
};

}  // namespace t_common
