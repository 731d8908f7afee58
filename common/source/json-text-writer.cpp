#include "json-text-writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace t_common {

namespace {

class Writer {
public:
    // Writing stops once `text` has `limit` bytes (a little more at most:
    // the caller cuts it there).
    Writer(const std::string& indentation, std::string& text, size_t limit)
        : indentation(indentation), text(text), limit(limit), colon(indentation.empty() ? ":" : " : ")
    {
    }

    // The layout follows jsoncpp: every non-empty array and object opens on
    // a line of its own (comments are enabled in the default settings, and
    // then no array is written on one line), its members and elements each
    // on their own line one level deeper, the closing bracket on its own
    // line. With no indentation, no line ends either.
    bool value(const Json::Value& jValue)
    {
        if (isFull()) {
            return true;
        }
        if (hasComment(jValue)) {
            return false;
        }
        switch (jValue.type()) {
        case Json::nullValue:
            text += "null";
            return true;
        case Json::intValue:
            integer(jValue.asLargestInt());
            return true;
        case Json::uintValue:
            integer(jValue.asLargestUInt());
            return true;
        case Json::realValue:
            return real(jValue.asDouble());
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            jValue.getString(&begin, &end);
            return quoted(begin, end);
        }
        case Json::booleanValue:
            text += jValue.asBool() ? "true" : "false";
            return true;
        case Json::arrayValue:
            return array(jValue);
        case Json::objectValue:
            return object(jValue);
        }
        return false;
    }

private:
    bool array(const Json::Value& jValue)
    {
        const Json::ArrayIndex size = jValue.size();
        if (size == 0) {
            text += "[]";
            return true;
        }
        withIndent("[");
        indentString += indentation;
        for (Json::ArrayIndex index = 0; index < size; ++index) {
            if (isFull()) {
                return true;
            }
            // jsoncpp writes a comment before the element right after the
            // separator: refused here, not only once the element's turn has
            // come, or a budget that ends in between would cut a text
            // without the comment.
            if (hasComment(jValue[index])) {
                return false;
            }
            if (index > 0) {
                text += ',';
            }
            if (!isIndented) {
                indent();
            }
            isIndented = true;
            if (!value(jValue[index])) {
                return false;
            }
            isIndented = false;
        }
        indentString.resize(indentString.size() - indentation.size());
        withIndent("]");
        return true;
    }

    bool object(const Json::Value& jValue)
    {
        if (jValue.empty()) {
            text += "{}";
            return true;
        }
        withIndent("{");
        indentString += indentation;
        bool isFirst = true;
        for (auto member = jValue.begin(); member != jValue.end(); ++member) {
            if (isFull()) {
                return true;
            }
            // A comment before the member comes ahead of its key (as above).
            if (hasComment(*member)) {
                return false;
            }
            if (!isFirst) {
                text += ',';
            }
            isFirst = false;
            const char* nameEnd = nullptr;
            const char* name = member.memberName(&nameEnd);
            if (!isIndented) {
                indent();
            }
            if (!quoted(name, nameEnd)) {
                return false;
            }
            isIndented = false;
            text += colon;
            if (!value(*member)) {
                return false;
            }
        }
        indentString.resize(indentString.size() - indentation.size());
        withIndent("}");
        return true;
    }

    bool isFull() const { return text.size() >= limit; }

    void withIndent(const char* token)
    {
        if (!isIndented) {
            indent();
        }
        text += token;
        isIndented = false;
    }

    void indent()
    {
        if (!indentation.empty()) {
            text += '\n';
            text += indentString;
        }
    }

    static bool hasComment(const Json::Value& jValue)
    {
        return jValue.hasComment(Json::commentBefore) || jValue.hasComment(Json::commentAfterOnSameLine) ||
               jValue.hasComment(Json::commentAfter);
    }

    template <typename Integer>
    void integer(Integer number)
    {
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
        text.append(buffer, written.ptr);
    }

    // Seventeen significant digits, with ".0" added where the text would
    // otherwise read as an integer.
    bool real(double number)
    {
        if (!std::isfinite(number)) {
            return false;
        }
        char buffer[40];
        const int length = std::snprintf(buffer, sizeof buffer, "%.17g", number);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) {
            return false;
        }
        bool isMarked = false;
        for (int i = 0; i < length; ++i) {
            if (buffer[i] == ',') {
                // A locale's decimal comma.
                buffer[i] = '.';
            }
            isMarked = isMarked || buffer[i] == '.' || buffer[i] == 'e';
        }
        text.append(buffer, static_cast<size_t>(length));
        if (!isMarked) {
            text += ".0";
        }
        return true;
    }

    // A string in quotes; ASCII only. Runs of characters that need no
    // escape go in whole. Each character takes a byte at least: what lies
    // beyond the room left is not looked at.
    bool quoted(const char* begin, const char* end)
    {
        if (begin == nullptr) {
            return false;
        }
        text += '"';
        const size_t room = isFull() ? 0 : limit - text.size();
        if (static_cast<size_t>(end - begin) > room) {
            end = begin + room;
        }
        const char* run = begin;
        for (const char* c = begin; c != end; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
                continue;
            }
            if (byte >= 0x80) {
                return false;
            }
            text.append(run, static_cast<size_t>(c - run));
            run = c + 1;
            switch (byte) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\b':
                text += "\\b";
                break;
            case '\f':
                text += "\\f";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default: {
                static const char hex[] = "0123456789abcdef";
                const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0x0f]};
                text.append(escape, sizeof escape);
            }
            }
        }
        text.append(run, static_cast<size_t>(end - run));
        text += '"';
        return true;
    }

    const std::string& indentation;
    std::string& text;
    const size_t limit;
    const char* const colon;
    std::string indentString;
    bool isIndented = true;
};

}  // namespace

bool JsonTextWriter::write(const Json::Value& jValue, const std::string& indentation, std::string& text,
                           size_t mostBytes)
{
    const size_t start = text.size();
    const size_t limit = mostBytes > std::string::npos - start ? std::string::npos : start + mostBytes;
    if (Writer(indentation, text, limit).value(jValue)) {
        if (text.size() > limit) {
            text.resize(limit);
        }
        return true;
    }
    text.resize(start);
    return false;
}

}  // namespace t_common
