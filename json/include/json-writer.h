#pragma once

#include "json-value.h"
#include "jvalue-export.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace t_json {

// Writes a Value tree as text of the library's dialect. `indentSpaces` is
// written once per level of indentation; when it is empty the text has no
// line ends and no blank after a colon.
class JVALUE_API Writer {
public:
    Writer(std::ostream& oStream, const std::string& indentSpaces);

    Writer& writeValue(const Value& value);

private:
    void write(const Value& value);
    void writeDouble(double value);
    void writeText(const char* text, size_t length);
    void put(const char* text, size_t length);
    void put(const std::string& text);
    void indent();
    void unindent();
    void newLine();
    void space();
    void spaces();

    int32_t level = 0;
    std::ostream& oStream;
    std::string indentSpaces;
};

// Writes `value` indented by two blanks per level, then a line end.
JVALUE_API std::ostream& operator<<(std::ostream& os, const Value& value);

}  // namespace t_json
