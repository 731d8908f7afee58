/*
 * Pins down the exact text the JSON writer produces for scalars, doubles, strings, object and
 * array layout, and the stream operator. Each table test pairs a Value with its expected text and
 * checks it through `written`, with the default two-blank indent and, where given, an empty or tab
 * indent. An empty indent gives the compact form and a tab indent the tabbed one. Later tests
 * drive a Writer directly. They show that it keeps its nesting level across writeValue calls and
 * after an exception, and that neither the global locale nor the stream's own flags change its
 * output.
 */
#include "describe.h"
#include "json-writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

using t_json::Value;
using jvalue_test::describe;
using jvalue_test::parsed;
using jvalue_test::written;

namespace {

// One row of a table test: a value and the exact text the writer must produce for it.
struct WriteCase {
    Value value;
    std::string text;
};

}  // namespace

TEST(Writer, Scalars)
{
    // Scalars have one text whatever the indent, since only containers are laid out over lines;
    // the 64-bit extremes show signed and unsigned integers are written in full, with no rounding
    // through double.
    const WriteCase cases[] = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(0), "0"},
        {Value(-42), "-42"},
        {Value(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {Value(std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        {Value(""), "\"\""},
        {Value("plain text"), "\"plain text\""},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(written(c.value), c.text);
        // An empty indent must not change how a scalar is written.
        EXPECT_EQ(written(c.value, ""), c.text);
    }
}

TEST(Writer, DoublesUseSixDigitsUnlessTheValueNeedsMore)
{
    // Six significant digits are kept when they read back as the same double, as 0.1 and 1e-05
    // show; otherwise digits are added. For example, 1234567.0 needs seven, so it is not shortened
    // to 1.23457e+06, and 1.0/3 needs sixteen. Infinities come out as the largest finite double
    // with their sign, and NaN as null.
    const WriteCase cases[] = {
        {Value(1.0), "1"},
        {Value(2.5), "2.5"},
        {Value(-0.25), "-0.25"},
        {Value(0.1), "0.1"},
        {Value(100000.0), "100000"},
        {Value(1e6), "1e+06"},
        {Value(1e-05), "1e-05"},
        {Value(1e20), "1e+20"},
        {Value(123456.0), "123456"},
        {Value(1234567.0), "1234567"},
        {Value(0.1234567), "0.1234567"},
        {Value(100000.5), "100000.5"},
        {Value(1.0 / 3), "0.3333333333333333"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(-0.0), "-0"},
        {Value(5e-324), "4.94066e-324"},
        {Value(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
        // The dialect has no text for these.
        {Value(std::numeric_limits<double>::infinity()), "1.7976931348623157e+308"},
        {Value(-std::numeric_limits<double>::infinity()), "-1.7976931348623157e+308"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "null"},
    };
    for (const WriteCase& c : cases) {
        // describe(c.value) goes into the failure message so a failing row can be told apart.
        EXPECT_EQ(written(c.value), c.text) << describe(c.value);
    }
}

TEST(Writer, StringsStayAsTheyAreButCannotEndEarly)
{
    // Backslashes are copied unchanged, so escape sequences already in the text pass through. Only
    // a quote not already escaped gets a backslash, and a lone trailing backslash is doubled so
    // the closing quote still ends the string. `ends\\` stays as it is because its last backslash
    // is already escaped.
    const WriteCase cases[] = {
        {Value(R"(back\slash)"), R"("back\slash")"},
        {Value(R"(line\nbreak \u00e9)"), R"("line\nbreak \u00e9")"},
        {Value("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
        // An escaped quote stays as it is; a bare one gets its backslash.
        {Value(R"(say \"hi\")"), R"("say \"hi\"")"},
        {Value(R"(say "hi")"), R"("say \"hi\"")"},
        {Value(R"(a\\"b)"), R"("a\\\"b")"},
        {Value(R"(")"), R"("\"")"},
        // A backslash at the end would escape the closing quote.
        {Value(R"(ends\)"), R"("ends\\")"},
        {Value(R"(ends\\)"), R"("ends\\")"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(written(c.value), c.text);
    }
    // Member names go through the same quoting as string values.
    Value keyed;
    keyed[R"(k"ey)"] = 1;
    EXPECT_EQ(written(keyed, ""), R"({"k\"ey":1})");
}

TEST(Writer, ObjectLayout)
{
    Value value;
    // Members are added b before a yet written a first, so output follows key order. The array of
    // scalars stays on one line with ", " between its elements even in compact mode, while member
    // separators lose their blank and newline.
    value["b"].append(1).append(2);
    value["a"] = 1;
    EXPECT_EQ(written(value), "{\n"
                              "  \"a\": 1,\n"
                              "  \"b\": [1, 2]\n"
                              "}");
    EXPECT_EQ(written(value, ""), "{\"a\":1,\"b\":[1, 2]}");
    EXPECT_EQ(written(value, "\t"), "{\n\t\"a\": 1,\n\t\"b\": [1, 2]\n}");
}

TEST(Writer, NestedObjectsAndEmptyContainers)
{
    // Empty containers are written inline as {} and [], and each nested object opens one more
    // level of indent.
    const Value value = parsed(R"({"z": {"y": {"x": true}}, "empty": {}, "none": [], "null": null})");
    EXPECT_EQ(written(value), "{\n"
                              "  \"empty\": {},\n"
                              "  \"none\": [],\n"
                              "  \"null\": null,\n"
                              "  \"z\": {\n"
                              "    \"y\": {\n"
                              "      \"x\": true\n"
                              "    }\n"
                              "  }\n"
                              "}");
    EXPECT_EQ(written(Value(t_json::ValueTypeObject)), "{}");
    EXPECT_EQ(written(Value(t_json::ValueTypeArray)), "[]");
}

TEST(Writer, ArraysOfObjectsPutEveryElementOnLinesOfItsOwn)
{
    // An array whose first element is an object puts every element on its own indented line.
    // Elements are still joined by ", ", so each such line ends with a comma and a blank before
    // the newline, in compact mode too.
    const Value value = parsed(R"({"list": [{"a": 1, "b": [{"c": 2}]}, {}, {"d": "e"}]})");
    EXPECT_EQ(written(value), "{\n"
                              "  \"list\": [\n"
                              "    {\n"
                              "      \"a\": 1,\n"
                              "      \"b\": [\n"
                              "        {\n"
                              "          \"c\": 2\n"
                              "        }\n"
                              "      ]\n"
                              "    }, \n"
                              "    {}, \n"
                              "    {\n"
                              "      \"d\": \"e\"\n"
                              "    }\n"
                              "  ]\n"
                              "}");
    EXPECT_EQ(written(value, ""), R"({"list":[{"a":1,"b":[{"c":2}]}, {}, {"d":"e"}]})");
}

TEST(Writer, ArraysWhoseFirstElementIsNoObjectStayOnOneLine)
{
    // When the first element is not an object the array stays on one line; a later object in it is
    // still spread over lines starting at the current level.
    const Value value = parsed(R"([[1, [2, []]], "s", {"a": 1}, null])");
    EXPECT_EQ(written(value), "[[1, [2, []]], \"s\", {\n"
                              "  \"a\": 1\n"
                              "}, null]");
}

TEST(Writer, KeepsItsLevelBetweenCalls)
{
    const Value value = parsed(R"([{"a": {"b": 1}}])");
    std::ostringstream stream;
    t_json::Writer writer(stream, "  ");
    // The second write must match the first, so after each value the writer's level is back at
    // zero.
    writer.writeValue(value).writeValue(value);
    const std::string once = written(value);
    EXPECT_EQ(stream.str(), once + once);
}

TEST(Writer, StreamOperatorIndentsByTwoBlanksAndEndsTheLine)
{
    std::ostringstream empty;
    empty << Value(t_json::ValueTypeObject);
    EXPECT_EQ(empty.str(), "{}\n");

    std::ostringstream stream;
    stream << parsed(R"({"a": [1.5, -2]})");
    EXPECT_EQ(stream.str(), "{\n  \"a\": [1.5, -2]\n}\n");
}

namespace {

// Numbers written the German way, with grouping.
class CommaPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(Writer, IgnoresTheLocaleAndTheStreamsFormat)
{
    const Value value = parsed(R"({"a": [1234567.25, -1234567, 0.5]})");
    const std::string expected = written(value, "");
    EXPECT_EQ(expected, R"({"a":[1234567.25, -1234567, 0.5]})");

    // A locale with a comma decimal point and dot grouping is made global and imbued into the
    // stream, and showpos, scientific and precision 2 are set on it. The writer must still give
    // the classic-locale text.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    std::ostringstream stream;
    stream.imbue(std::locale());
    stream << std::showpos << std::scientific << std::setprecision(2);
    t_json::Writer(stream, "").writeValue(value);
    // Parsing while the comma locale is still global shows the reader does not depend on it
    // either.
    const Value reread = parsed(stream.str());
    // The previous global locale is restored before any check, so later tests run in the locale
    // they expect.
    std::locale::global(previous);

    EXPECT_EQ(stream.str(), expected);
    EXPECT_EQ(describe(reread), describe(value));
}

TEST(Writer, AnInvalidTypeRaisesAndKeepsTheLevel)
{
    Value value;
    // An array element whose type the writer cannot handle makes writeValue throw std::logic_error
    // partway through the document.
    value["a"].append(Value(static_cast<t_json::ValueType>(9)));
    std::ostringstream stream;
    t_json::Writer writer(stream, "  ");
    try {
        writer.writeValue(value);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "t_json: Can't be convert to string");
    }
    // What was written so far stays; the next value starts at the left.
    EXPECT_EQ(stream.str(), "{\n  \"a\": [");
    // After the throw the writer's level must be back at zero, so the next document starts at the
    // left margin.
    stream.str("");
    writer.writeValue(parsed(R"({"b": 1})"));
    EXPECT_EQ(stream.str(), "{\n  \"b\": 1\n}");
}
