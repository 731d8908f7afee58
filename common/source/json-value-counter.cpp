#include "json-value-counter.h"

namespace t_common {

namespace {

// A character of a number or of true, false and null.
bool isScalar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
           c == '.';
}

// From `position` (just after an opening quote) to just after the closing
// quote; the text's end when it ends first.
size_t stringEnd(std::string_view text, size_t position)
{
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c == '\\') {
            ++position;
        } else if (c == '"') {
            return position + 1;
        }
    }
    return text.size();
}

// From `position` (at a "/") to just after the comment that starts there;
// `position` + 1 when none starts there (a stray "/", no value).
size_t commentEnd(std::string_view text, size_t position)
{
    if (position + 1 >= text.size()) {
        return position + 1;
    }
    if (text[position + 1] == '*') {
        const size_t close = text.find("*/", position + 2);
        return close == std::string_view::npos ? text.size() : close + 2;
    }
    if (text[position + 1] == '/') {
        const size_t lineEnd = text.find_first_of("\r\n", position + 2);
        return lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    }
    return position + 1;
}

}  // namespace

size_t JsonValueCounter::count(std::string_view text, size_t most)
{
    size_t values = 0;
    // The last thing read was a text counted as a value: a ":" after it
    // makes it a key.
    bool isAfterString = false;
    size_t position = 0;
    while (position < text.size()) {
        const char c = text[position];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++position;
            continue;
        }
        if (c == ':') {
            if (isAfterString) {
                --values;
            }
            isAfterString = false;
            ++position;
            continue;
        }
        isAfterString = false;
        if (c == '"') {
            position = stringEnd(text, position + 1);
            ++values;
            isAfterString = true;
        } else if (c == '/') {
            position = commentEnd(text, position);
            continue;
        } else if (c == '[' || c == '{') {
            ++position;
            ++values;
        } else if (isScalar(c)) {
            while (position < text.size() && isScalar(text[position])) {
                ++position;
            }
            ++values;
        } else {
            // "]", "}", "," and whatever the reader would refuse.
            ++position;
            continue;
        }
        // A text just counted may yet turn out a key.
        if (values > most + (isAfterString ? 1 : 0)) {
            return most + 1;
        }
    }
    return values;
}

}  // namespace t_common
