#pragma once

// What the tests of libmerrow share: files made and read whole, and a
// result record no calibration produces, to tell that a failed call left
// the caller's record alone.

#include "clb/merrow.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace clb::test {

inline void fileWrite(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline Merrow::DewarpResult sentinel()
{
    Merrow::DewarpResult result;
    for (double& value : result.matrix) {
        value = -7.25;
    }
    for (double& value : result.coefficients) {
        value = 3.5;
    }
    return result;
}

// Bit for bit.
inline bool isSame(const Merrow::DewarpResult& a, const Merrow::DewarpResult& b)
{
    return std::memcmp(a.matrix, b.matrix, sizeof a.matrix) == 0 &&
           std::memcmp(a.coefficients, b.coefficients, sizeof a.coefficients) == 0;
}

}  // namespace clb::test
