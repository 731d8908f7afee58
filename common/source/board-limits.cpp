/*
 * Turns limits into the text of messages: a byte count or a number of milliseconds into its unit,
 * and the parts of a refusal into one sentence.
 */
#include "board-limits.h"

namespace t_common {

std::string BoardLimits::bytesText(size_t bytes)
{
    const struct {
        size_t unit;
        const char* name;
    } units[] = {{size_t(1) << 30, " GiB"}, {size_t(1) << 20, " MiB"}, {size_t(1) << 10, " KiB"}};
    for (const auto& unit : units) {
        // Units are tried from the largest down, and one is taken only when it divides the count
        // exactly: 16777216 gives "16 MiB", but 1536 gives "1536 bytes".
        if (bytes >= unit.unit && bytes % unit.unit == 0) {
            return std::to_string(bytes / unit.unit) + unit.name;
        }
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string BoardLimits::millisecondsText(long ms)
{
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string BoardLimits::refusal(const std::string& what, const std::string& limit, const std::string& consequence)
{
    return what + " exceeds " + limit + ", the most that lumidesk accepts from a board; " + consequence;
}

}  // namespace t_common
