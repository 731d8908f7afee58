#include "json-writer.h"

#include "number-text.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace t_json {

Writer::Writer(std::ostream& oStream, const std::string& indentSpaces) : oStream(oStream), indentSpaces(indentSpaces) {}

Writer& Writer::writeValue(const Value& value)
{
    const int32_t startLevel = level;
    try {
        write(value);
    } catch (...) {
        level = startLevel;
        throw;
    }
    return *this;
}

void Writer::write(const Value& value)
{
    switch (value.valueType) {
    case ValueTypeNull:
        put("null");
        break;
    case ValueTypeBoolean:
        put(value.holder.bool_ ? "true" : "false");
        break;
    case ValueTypeInt:
        put(std::to_string(value.holder.int_));
        break;
    case ValueTypeUInt:
        put(std::to_string(value.holder.uint_));
        break;
    case ValueTypeDouble:
        writeDouble(value.holder.double_);
        break;
    case ValueTypeString:
        writeText(value.holder.pChar, std::strlen(value.holder.pChar));
        break;
    case ValueTypeArray: {
        const Value::Vector& elements = *value.holder.pVector;
        if (elements.empty()) {
            put("[]");
            break;
        }
        // An array of objects puts every element on lines of its own.
        const bool isObjectList = elements.front().valueType == ValueTypeObject;
        put("[");
        if (isObjectList) {
            indent();
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) {
                put(", ");
                if (isObjectList) {
                    newLine();
                    spaces();
                }
            }
            write(elements[i]);
        }
        if (isObjectList) {
            unindent();
        }
        put("]");
        break;
    }
    case ValueTypeObject: {
        const Value::Map& members = *value.holder.pMap;
        if (members.empty()) {
            put("{}");
            break;
        }
        put("{");
        indent();
        bool isFirst = true;
        for (const auto& member : members) {
            if (!isFirst) {
                put(",");
                newLine();
                spaces();
            }
            isFirst = false;
            writeText(member.first.data(), member.first.size());
            put(":");
            space();
            write(member.second);
        }
        unindent();
        put("}");
        break;
    }
    default:
        throw std::logic_error("t_json: Can't be convert to string");
    }
}

void Writer::writeDouble(double value)
{
    // Six significant digits where they keep the value, more where they
    // would not. There is no text for NaN and infinity in the dialect: NaN
    // goes as null, infinity as the largest finite value.
    if (std::isnan(value)) {
        put("null");
        return;
    }
    if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    put(text::doubleToExactText(value));
}

void Writer::writeText(const char* text, size_t length)
{
    // The text goes unchanged, except that a quote which no backslash
    // escapes gets one, and a backslash at the very end gets a second, so
    // the string cannot end early or swallow its closing quote.
    put("\"");
    const char* const end = text + length;
    const char* runBegin = text;
    bool isEscaping = false;
    for (const char* p = text; p < end; ++p) {
        if (*p == '"' && !isEscaping) {
            put(runBegin, static_cast<size_t>(p - runBegin));
            put("\\");
            runBegin = p;
        }
        isEscaping = *p == '\\' && !isEscaping;
    }
    put(runBegin, static_cast<size_t>(end - runBegin));
    if (isEscaping) {
        put("\\");
    }
    put("\"");
}

void Writer::put(const char* text, size_t length)
{
    oStream.write(text, static_cast<std::streamsize>(length));
}

void Writer::put(const std::string& text)
{
    put(text.data(), text.size());
}

void Writer::indent()
{
    ++level;
    newLine();
    spaces();
}

void Writer::unindent()
{
    --level;
    newLine();
    spaces();
}

void Writer::newLine()
{
    if (!indentSpaces.empty()) {
        put("\n");
    }
}

void Writer::space()
{
    if (!indentSpaces.empty()) {
        put(" ");
    }
}

void Writer::spaces()
{
    for (int32_t i = 0; i < level; ++i) {
        put(indentSpaces);
    }
}

std::ostream& operator<<(std::ostream& os, const Value& value)
{
    Writer(os, "  ").writeValue(value);
    os << std::endl;
    return os;
}

}  // namespace t_json
