#pragma once

#include <json/value.h>

#include <string>

namespace t_common {

// Writes a document as jsoncpp's stream writer does with its default
// settings and the given indentation, byte for byte, without its streams
// and temporary strings: the request path writes three documents per
// request. Documents with what only jsoncpp writes the same way (comments,
// numbers that are not finite, strings with bytes beyond ASCII) are
// refused, and the caller writes them with jsoncpp.
class JsonTextWriter {
public:
    // Appends the text of `jValue` to `text`; false, with `text` unchanged
    // in length, when the document is refused. With `mostBytes`, only the
    // first `mostBytes` bytes of the text are appended: writing stops there,
    // however large the document (and what lies beyond is not looked at, so
    // a document is refused only for what comes before).
    static bool write(const Json::Value& jValue, const std::string& indentation, std::string& text,
                      size_t mostBytes = std::string::npos);
};

}  // namespace t_common
