#pragma once

#include "workbase-export.h"

#include <json/value.h>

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
};

}  // namespace t_common
