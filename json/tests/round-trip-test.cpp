/*
 * Checks that reading and writing JSON undo each other. A document in the writer's own layout
 * reads in and writes back byte for byte, and other input settles on a fixed text after one save.
 * savedText and loaded go through the stream operators, and parsed and written are used elsewhere.
 * Captured stderr must stay empty for valid input. Further tests cover finite doubles from random
 * bit patterns, every nonzero byte in strings, quotes and backslashes, and the deepest nesting the
 * reader accepts, which copy, comparison, writer and destructor must all get through.
 */
#include "describe.h"
#include "json-reader.h"
#include "json-writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

using t_json::Value;
using jvalue_test::describe;
using jvalue_test::parsed;
using jvalue_test::written;

namespace {

// A 3A configuration document as the writer lays it out: nested objects,
// arrays of objects, negative numbers, exponents and long decimals.
const char* const k3AConfig = R"({
  "ae": {
    "clm.tolerance": 7.5,
    "damp.over": 0.85,
    "damp.under": 0.9299999999999999,
    "ecm": {
      "afps": false,
      "flicker.period": 1
    },
    "exposure.range": [1e-05, 0.033333, 0.2],
    "gain.range": [1, 15.875],
    "mode": "adaptive",
    "offset": -12,
    "set.point": 60,
    "zones": [
      {
        "name": "center",
        "weight": 0.6
      }, 
      {
        "name": "edge \"outer\"",
        "weight": 0.0625
      }
    ]
  },
  "af": {
    "algorithm": 3,
    "enable": true,
    "lens.positions": [],
    "steps": {}
  },
  "awb": {
    "illuminants": [
      {
        "cc.matrix": [1.6875, -0.5625, -0.125, -0.25, 1.4375, -0.1875, 0.0625, -0.6875, 1.625],
        "gain": [1.2345678901234, 1, 1, 2.0001],
        "name": "D65",
        "temperature": 6504
      }, 
      {
        "cc.matrix": [1.5, -0.375, -0.125, -0.3125, 1.5, -0.1875, -0.0625, -0.8125, 1.875],
        "gain": [1.1, 1, 1, 2.6],
        "name": "A",
        "temperature": 2856
      }
    ],
    "offset.big": -9223372036854775808,
    "serial": 18446744073709551615,
    "tiny": -1.5e-300,
    "version": "v2.1 \\ beta"
  }
}
)";

// Writes through operator<<, which indents by two blanks and ends with a newline, so the result
// can be compared with k3AConfig, whose text ends with a newline as well.
std::string savedText(const Value& value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Reads with operator>> into a fresh Value, the path a program loading a saved file takes.
Value loaded(const std::string& text)
{
    std::istringstream stream(text);
    Value value;
    stream >> value;
    return value;
}

}  // namespace

TEST(RoundTrip, A3AConfigurationReadsAndWritesBackExactly)
{
    // Stderr is captured around the load and must stay empty.
    testing::internal::CaptureStderr();
    const Value document = loaded(k3AConfig);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Exact equality with the input shows that key order, forms such as 1e-05 and
    // 0.9299999999999999, the 64-bit extremes and escaped quotes all survive.
    EXPECT_EQ(savedText(document), k3AConfig);

    Value copy(document);
    EXPECT_EQ(describe(copy), describe(document));
    EXPECT_EQ(copy["awb"]["illuminants"][1]["name"].to<std::string>(), "A");
    EXPECT_EQ(copy["ae"]["exposure.range"][0].to<double>(), 1e-05);
    EXPECT_EQ(copy["ae"]["damp.under"].to<double>(), 0.9299999999999999);
    EXPECT_EQ(copy["awb"]["tiny"].to<double>(), -1.5e-300);
    // A negative number without a point must come back as a signed integer, not as a double.
    EXPECT_EQ(copy["ae"]["offset"].type(), t_json::ValueTypeInt);
}

TEST(RoundTrip, AnEditSurvivesSaveAndLoadThroughAFile)
{
    Value document = loaded(k3AConfig);
    document["ae"]["set.point"] = 62.125;
    // insert(1, ...) puts a copy of the first zone at position 1, so the zones grow to three.
    document["ae"]["zones"].insert(1, document["ae"]["zones"][0]);
    document["af"]["lens.positions"].append(-3);
    {
        // The file is closed when this block ends, so its content is complete before it is read
        // back.
        std::ofstream file("3aconfig.json", std::ios::trunc);
        file << document;
    }
    std::ifstream file("3aconfig.json");
    Value reread;
    file >> reread;
    EXPECT_EQ(describe(reread), describe(document));
    EXPECT_EQ(reread["ae"]["zones"].size(), 3);
    EXPECT_EQ(savedText(reread), savedText(document));
}

TEST(RoundTrip, StandardJsonFromTheBoardKeepsEveryValue)
{
    // Compact standard JSON with escapes, members out of order and numbers
    // in every form.
    const std::string board =
        R"({"z":[1,-2,3.25,-4.5e-3,6E+2,1e-05],"a":{"path":"C:\\isp\\3a.json","quote":"say \"hi\"",)"
        R"("unicode":"\u00e9\n","empty":""},"m":[{"k":null},{"k":true},{"k":false}],"big":1.2345678901234567e+300})";
    testing::internal::CaptureStderr();
    const Value first = parsed(board);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // In describe's text 1 is read as unsigned, -2 as signed, and every number with a point or
    // exponent, 6E+2 included, as double. The escaped backslashes and quotes survive parsing.
    EXPECT_EQ(describe(first), R"({a:{empty:'',path:'C:\\isp\\3a.json',quote:'say \"hi\"',unicode:'\u00e9\n'},)"
                               R"(big:d1.2345678901234567e+300,m:[{k:null},{k:true},{k:false}],)"
                               R"(z:[u1,i-2,d3.25,d-0.0045,d600,d1e-05]})");

    // Saved and loaded again, every value is the same; from then on the text
    // does not change any more.
    const std::string saved = savedText(first);
    const Value second = loaded(saved);
    // After one save 600 is written without a point or exponent, so it comes back as an unsigned
    // integer. From then on the saved text no longer changes.
    EXPECT_EQ(describe(second), R"({a:{empty:'',path:'C:\\isp\\3a.json',quote:'say \"hi\"',unicode:'\u00e9\n'},)"
                                R"(big:d1.2345678901234567e+300,m:[{k:null},{k:true},{k:false}],)"
                                R"(z:[u1,i-2,d3.25,d-0.0045,u600,d1e-05]})");
    EXPECT_EQ(savedText(second), saved);
}

TEST(RoundTrip, EveryDoubleReadsBackExactly)
{
    // Random bit patterns cover every magnitude, denormals included.
    std::mt19937_64 random(20240601);
    // A fixed seed keeps the patterns the same on every run; infinities and NaNs among them are
    // skipped, since the writer gives them no text that reads back as the same value.
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = written(Value(value));
        const double reread = parsed(text).to<double>();
        // A bitwise comparison checks denormals and every last bit exactly; the second clause lets
        // a zero of either sign pass.
        ASSERT_EQ(std::memcmp(&reread, &value, sizeof(value)) == 0 || (value == 0 && reread == 0), true)
            << text << " read back as " << reread;
    }
}

TEST(RoundTrip, TextWithoutQuotesAndBackslashesRoundTripsExactly)
{
    std::string text;
    // Every byte value from 1 to 255 except the quote and the backslash, so the writer has nothing
    // to escape.
    for (int c = 1; c < 256; ++c) {
        if (c != '"' && c != '\\') {
            text += static_cast<char>(c);
        }
    }
    Value value;
    // The same text is used as key and as value, so both quoting paths are checked.
    value[text] = text;
    const Value reread = parsed(written(value));
    EXPECT_EQ(reread.members().front(), text);
    EXPECT_EQ(parsed(written(value))[text].to<std::string>(), text);
}

TEST(RoundTrip, StringsWithQuotesAndBackslashesAlwaysParse)
{
    // Mixes of escaped and bare quotes and trailing backslashes. Each is followed by the element
    // "after", so a string that ended early or swallowed its closing quote would change the
    // array's size or its second element.
    const char* const texts[] = {R"(")", R"(\)", R"(\\")", R"(a"b\"c\\"d\)", R"(\\\)", R"("")", R"(\"\)"};
    for (const char* text : texts) {
        Value value;
        value.append(text).append("after");
        const std::string once = written(value);
        testing::internal::CaptureStderr();
        Value reread = parsed(once);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(reread.size(), 2) << once;
        EXPECT_EQ(reread[1].to<std::string>(), "after") << once;
        // Saved a second time, the text stays the same.
        EXPECT_EQ(written(reread), once);
    }
}

TEST(RoundTrip, TheDeepestDocumentTheReaderTakesIsCopiedComparedSavedAndFreed)
{
    // Arrays of objects at every level, so the writer indents each of them:
    // as deep as the reader goes, nothing that walks the tree (copy,
    // comparison, writer, destructor) may run out of stack.
    const size_t depth = t_json::Reader::kMaxDepth;
    std::string text;
    // Levels alternate between array and object, up to kMaxDepth open levels, with 0 innermost.
    // Closing adds a second element 1 to each array and a member "n" to each object, so every
    // array starts with an object or an array.
    for (size_t level = 0; level < depth; ++level) {
        text += level % 2 == 0 ? "[" : R"({"k": )";
    }
    text += "0";
    for (size_t level = depth; level-- > 0;) {
        text += level % 2 == 0 ? ", 1]" : R"(, "n": "s"})";
    }
    t_json::Reader reader;
    Value document;
    // Parsing with a Reader directly gives access to errors() and depthExceeded(), which confirm
    // the document was taken in full at exactly the limit.
    reader.parse(text.data(), text.data() + text.size(), document);
    ASSERT_EQ(reader.errors(), 0u);
    ASSERT_FALSE(reader.depthExceeded());

    // The copy lives on the heap and is freed with reset(), so its destructor runs inside the
    // test.
    auto copy = std::make_unique<Value>(document);
    EXPECT_TRUE(*copy == document);
    (*copy)[0]["n"] = false;
    EXPECT_FALSE(*copy == document);

    const std::string saved = savedText(document);
    Value reread = loaded(saved);
    EXPECT_TRUE(reread == document);
    copy.reset();
}
