// Feeds arbitrary bytes to the reader and writes the result back. Besides
// what the sanitizers catch, it checks that the writer's text always reads
// back without an error and that a second save gives the same text.

#include "json-reader.h"
#include "json-writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// What the reader reports on standard error, and the lines operator== writes
// on standard output. Never freed: the standard streams point at them until
// the very end.
std::ostringstream& errors = *new std::ostringstream;
std::ostringstream& lines = *new std::ostringstream;

std::string written(const t_json::Value& value, const char* indentSpaces)
{
    std::ostringstream stream;
    t_json::Writer(stream, indentSpaces).writeValue(value);
    return stream.str();
}

[[noreturn]] void fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "jvalue-fuzz: %s\n--- text ---\n%s\n--- reader errors ---\n%s\n", what, text.c_str(),
                 errors.str().c_str());
    std::abort();
}

t_json::Value readBack(const std::string& text)
{
    errors.str("");
    t_json::Value value;
    try {
        t_json::Reader().parse(text.data(), text.data() + text.size(), value);
    } catch (const std::exception& e) {
        fail(e.what(), text);
    }
    if (!errors.str().empty()) {
        fail("the written text has errors", text);
    }
    return value;
}

// Every conversion of every node: none may misbehave. Returns the depth.
int convertAll(t_json::Value& value)
{
    (void)value.to<std::string>();
    try {
        (void)value.to<bool>();
        (void)value.to<double>();
        (void)value.to<long long>();
        (void)value.to<unsigned long long>();
        (void)value.to<int>();
        (void)value.to<unsigned>();
    } catch (const std::logic_error&) {
    }
    int depth = 0;
    if (value.type() == t_json::ValueTypeArray) {
        for (int i = 0; i < value.size(); ++i) {
            depth = std::max(depth, convertAll(value[i]) + 1);
        }
    } else if (value.type() == t_json::ValueTypeObject) {
        for (const std::string& key : value.members()) {
            depth = std::max(depth, convertAll(value[key]) + 1);
        }
    }
    return depth;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::cerr.rdbuf(errors.rdbuf());
    std::cout.rdbuf(lines.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* const text = reinterpret_cast<const char*>(data);
    t_json::Value value;
    try {
        t_json::Reader().parse(text, text + size, value);
    } catch (const std::logic_error&) {
        return 0;
    }
    errors.str("");
    lines.str("");

    const int depth = convertAll(value);
    const t_json::Value copy(value);
    if (!(copy == value)) {
        fail("a copy differs from its original", written(value, "  "));
    }

    // Saved once, the document reads back without errors; saved again, the
    // text stays the same, compact and indented alike (indented only for
    // shallow documents: the indentation of deep ones grows with the square
    // of the depth and only slows the search down).
    for (const char* indentSpaces : {"", "  "}) {
        if (*indentSpaces != '\0' && depth > 64) {
            break;
        }
        const std::string once = written(value, indentSpaces);
        const std::string twice = written(readBack(once), indentSpaces);
        const std::string thrice = written(readBack(twice), indentSpaces);
        if (twice != thrice) {
            fail("the second save changed the text", twice + "\n--- became ---\n" + thrice);
        }
    }
    return 0;
}
