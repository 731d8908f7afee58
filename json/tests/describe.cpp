/*
 * Test helpers built on the reader and writer. describe renders a value as compact text that tags
 * each node's type, recursing through arrays by index and objects by member name. parseInto hands
 * the bytes of a string to a fresh Reader, and parsed does the same into a new default Value.
 * written runs a Writer with the given indentation into a string stream.
 */
#include "describe.h"

#include "json-reader.h"
#include "json-writer.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace jvalue_test {

namespace {

std::string exactDouble(double value)
{
    char buffer[64];
    // Tries 6 to 17 significant digits and stops at the first text that strtod reads back as the
    // same double, so 0.1 stops at six digits as "0.1"; if no precision matches, the 17-digit text
    // is kept.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

}  // namespace

std::string describe(const t_json::Value& value)
{
    t_json::Value& node = const_cast<t_json::Value&>(value);
    switch (value.type()) {
    case t_json::ValueTypeNull:
        return "null";
    case t_json::ValueTypeBoolean:
        return value.to<bool>() ? "true" : "false";
    case t_json::ValueTypeInt:
        return "i" + std::to_string(value.to<long long>());
    case t_json::ValueTypeUInt:
        return "u" + std::to_string(value.to<unsigned long long>());
    case t_json::ValueTypeDouble:
        return "d" + exactDouble(value.to<double>());
    case t_json::ValueTypeString:
        return "'" + value.to<std::string>() + "'";
    case t_json::ValueTypeArray: {
        std::string text = "[";
        for (int i = 0; i < value.size(); ++i) {
            text += (i > 0 ? "," : "") + describe(node[i]);
        }
        return text + "]";
    }
    case t_json::ValueTypeObject: {
        std::string text = "{";
        bool isFirst = true;
        for (const std::string& key : value.members()) {
            text += (isFirst ? "" : ",") + key + ":" + describe(node[key]);
            isFirst = false;
        }
        return text + "}";
    }
    }
    return "?";
}

void parseInto(const std::string& text, t_json::Value& value)
{
    const std::vector<char> buffer(text.begin(), text.end());
    t_json::Reader().parse(buffer.data(), buffer.data() + buffer.size(), value);
}

t_json::Value parsed(const std::string& text)
{
    t_json::Value value;
    parseInto(text, value);
    return value;
}

std::string written(const t_json::Value& value, const std::string& indentSpaces)
{
    std::ostringstream stream;
    // Unlike operator<<, no newline is added after the value.
    t_json::Writer(stream, indentSpaces).writeValue(value);
    return stream.str();
}

}  // namespace jvalue_test
