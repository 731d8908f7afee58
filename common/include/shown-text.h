#pragma once

#include "workbase-export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace t_common {

// Text from the board, as a message or log may show it: nothing in it may
// change how the rest reads, and it never runs to megabytes.
//
// - NUL is written \0, every other control byte (and DEL) \x and two
//   hexadecimal digits; line() does so with line breaks and tabs too,
//   lines() keeps them. The C1 controls U+0080 to U+009F are written
//   \u0080 and so on.
// - The bidirectional controls U+202A to U+202E and U+2066 to U+2069, which
//   would show "evil" as "live" or a ".yuv" name as ".jpg", are written
//   \u202e and so on.
// - A text longer than `maxBytes` (UTF-8, after escaping) is cut at a
//   character boundary and ends in "…".
//
// Bytes that are not UTF-8 stay as they are.
class WORKBASE_API ShownText {
public:
    // One line: a status bar message, a name in a message.
    static std::string line(std::string_view text, size_t maxBytes = std::string::npos);
    // Several lines: an exchange in the Transfer console.
    static std::string lines(std::string_view text, size_t maxBytes = std::string::npos);
    // Only cut, nothing written out: a text that a view shows as data (a
    // cell of a table or tree), whose whole is kept elsewhere.
    static std::string cut(std::string_view text, size_t maxBytes);

    // Whether `text` holds a bidirectional control (as above).
    static bool hasBidiControl(std::string_view text);

    // The mark that ends a cut text.
    static constexpr std::string_view cutMark = "\xE2\x80\xA6";

private:
    enum class Form { Line, Lines, Cut };
    static std::string shown(std::string_view text, size_t maxBytes, Form form);
};

}  // namespace t_common
