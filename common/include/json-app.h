#pragma once

#include "workbase-export.h"

#include <json/value.h>

#include <cstddef>
#include <string>

namespace t_common {

// JSON text to and from jsoncpp documents.
class WORKBASE_API JsonApp {
public:
    // Empty text gives a null value; text that does not parse raises
    // LogicError -1 "Parse JSON failed: errors(<report>)\n".
    static Json::Value fromString(const std::string& description);

    // An empty indentation gives one compact line; "  " gives indented lines.
    static std::string toString(const Json::Value& jValue, const std::string& indentation);
    // The first `mostBytes` bytes of that text (all of it when it is
    // shorter): writing stops there, so a log line of a large document
    // costs what it shows, not the document.
    static std::string toString(const Json::Value& jValue, const std::string& indentation, size_t mostBytes);
};

}  // namespace t_common
