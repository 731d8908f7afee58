/*
 * Converts between hexadecimal text and 32-bit integers through string streams.
 */
#include "convert.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace t_common {

int Convert::hex2Int(std::string hex)
{
    // Lower case lets "0X" be found as "0x" below.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });

    const auto prefix = hex.find("0x");
    if (prefix != std::string::npos) {
        // Cuts everything before the prefix, and the hex read accepts the prefix itself: "id0X1F"
        // becomes "0x1f", giving 31.
        hex.erase(0, prefix);
    }

    int value = 0;
    std::istringstream stream(hex);
    stream >> std::hex >> value;
    return value;
}

std::string Convert::int2Hex(int32_t value)
{
    std::ostringstream stream;
    // The unsigned cast prints the two's complement bits of negative values: -1 gives
    // "0xffffffff".
    stream << "0x" << std::hex << static_cast<uint32_t>(value);
    return stream.str();
}

std::string Convert::int2Hex(uint32_t value)
{
    // The cast back to signed keeps the bits, so both overloads give the same text.
    return int2Hex(static_cast<int32_t>(value));
}

}  // namespace t_common
