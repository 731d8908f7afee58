#pragma once

#include "json-value.h"

#include <string>

namespace jvalue_test {

// A compact text of a value that shows every node's type: null, true,
// false, i-5 (Int), u5 (UInt), d2.5 (Double, exact), 'text' (String),
// [a,b] and {key:value}.
std::string describe(const t_json::Value& value);

// Parses exactly the bytes of `text` (copied into a buffer of that size, so
// a read past the end is caught by the address sanitizer).
t_json::Value parsed(const std::string& text);
void parseInto(const std::string& text, t_json::Value& value);

// The text of the writer with the given indentation.
std::string written(const t_json::Value& value, const std::string& indentSpaces = "  ");

}  // namespace jvalue_test
