#pragma once

#include "workbase-export.h"

#include <cstdint>
#include <string>

namespace t_common {

class WORKBASE_API Convert {
public:
    // Reads hexadecimal text (an optional "0x" prefix, anything before it is
    // dropped); 0 without digits, 2147483647 for values beyond int.
    static int hex2Int(std::string hex);

    // "0x" and lower-case hexadecimal digits of the 32 bits of `value`.
    static std::string int2Hex(int32_t value);
    static std::string int2Hex(uint32_t value);
};

}  // namespace t_common
