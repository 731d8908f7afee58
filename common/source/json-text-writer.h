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
    // in length, when the document is refused.
    static bool write(const Json::Value& jValue, const std::string& indentation, std::string& text);
};

}  // namespace t_common
