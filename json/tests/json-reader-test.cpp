#include "describe.h"
#include "json-reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using t_json::Value;
using jvalue_test::describe;
using jvalue_test::parseInto;

namespace {

struct ReadCase {
    std::string text;
    std::string description;  // of the value read into Value("untouched")
    std::string errors = "";  // written on standard error
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << "text " << testing::PrintToString(c.text);
}

class ReaderDialect : public testing::TestWithParam<ReadCase> {};

TEST_P(ReaderDialect, ReadsTheText)
{
    const ReadCase& c = GetParam();
    Value value("untouched");
    testing::internal::CaptureStderr();
    parseInto(c.text, value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
    EXPECT_EQ(describe(value), c.description);
}

const ReadCase kScalars[] = {
    {"null", "null"},
    {"true", "true"},
    {"false", "false"},
    {" \t\r\n\v\f 7 ", "u7"},
    {"\"text\"", "'text'"},
    {"\"\"", "''"},
    {"-12", "i-12"},
    {"-7x", "i-7"},
    {"-", "i0"},
    {"-0", "i0"},
    {"12abc", "u12"},
    {"1.5e3", "d1500"},
    {"-0.25", "d-0.25"},
    {"2.5", "d2.5"},
    {"1.0", "d1"},
    // A fraction or an exponent makes a Double.
    {"1e5", "d100000"},
    {"1E5", "d100000"},
    {"1e-05", "d1e-05"},
    {"-1e-05", "d-1e-05"},
    {"-2E+3", "d-2000"},
    {"1.5.7", "d1.5"},
    {"1:2", "u1"},
    // Out of range: the type's limits.
    {"18446744073709551615", "u18446744073709551615"},
    {"99999999999999999999", "u18446744073709551615"},
    {"-9223372036854775808", "i-9223372036854775808"},
    {"-99999999999999999999", "i-9223372036854775808"},
    {"1e999", "d1.7976931348623157e+308"},
    {"-1e999", "d-1.7976931348623157e+308"},
    {"1e-999", "d0"},
    // Literal words are not delimited; what follows the value is ignored.
    {"falsey", "false"},
    {"nullnull", "null"},
    {"[1] trailing words", "[u1]"},
    {"7 8", "u7"},
};
INSTANTIATE_TEST_SUITE_P(Scalars, ReaderDialect, testing::ValuesIn(kScalars));

const ReadCase kStrings[] = {
    // Text stays exactly as it stands between the quotes.
    {R"("a\b")", R"('a\b')"},
    {R"("line\nbreak \u00e9")", R"('line\nbreak \u00e9')"},
    {"\"caf\xc3\xa9\"", "'caf\xc3\xa9'"},
    {"\"two\nlines\"", "'two\nlines'"},
    // A quote after an odd run of backslashes does not end the string.
    {R"("say \"hi\"")", R"('say \"hi\"')"},
    {R"(["a\\", "b"])", R"(['a\\','b'])"},
    {R"(["a\\\"b"])", R"(['a\\\"b'])"},
    {R"({"k\"ey": 1})", R"({k\"ey:u1})"},
    // Unterminated strings run to the end of the text.
    {"\"abc", "'abc'"},
    {"\"abc\\\"", "'abc\\\"'"},
    {"\"", "''"},
    {"[\"open", "['open']"},
};
INSTANTIATE_TEST_SUITE_P(Strings, ReaderDialect, testing::ValuesIn(kStrings));

const ReadCase kContainers[] = {
    {"[]", "[]"},
    {"[ ]", "[]"},
    {"{}", "{}"},
    {"{ }", "{}"},
    {"[1, 2]", "[u1,u2]"},
    {"[1, 2,]", "[u1,u2]"},
    {"[1 2]", "[u1]"},
    {"[1 2 3]", "[u1,u3]"},
    {"[,]", "[null]"},
    {"[1,,2]", "[u1,null]"},
    {"[[1, [2]], {\"a\": []}]", "[[u1,[u2]],{a:[]}]"},
    {R"({"a": 1, "a": 2})", "{a:u2}"},
    {R"({"b": 1, "a": {"c": null}})", "{a:{c:null},b:u1}"},
    {R"({"a" 1})", "{a:null}"},
    {R"({1: 2})", "{:null}"},
    {R"({"a": 1,})", "{a:u1}"},
    {R"({"a": 1 "b": 2})", "{:null,a:u1}"},
    // Text that ends inside a container gives what was read so far.
    {"[1, 2", "[u1,u2]"},
    {"[1,", "[u1]"},
    {"[", "[]"},
    {R"({"a": 1)", "{a:u1}"},
    {R"({"a": [1, {"b": 2)", "{a:[u1,{b:u2}]}"},
    {R"({"a":)", "{a:null}"},
    {"{", "{}"},
    // A zero byte ends the text.
    {std::string("[1]\0[2]", 7), "[u1]"},
    {std::string("[1, \0 2]", 8), "[u1]"},
    {std::string("{\"a\": 1, \0 \"b\": 2}", 18), "{a:u1}"},
    {std::string("\"a\0b\"", 5), "'a'"},
};
INSTANTIATE_TEST_SUITE_P(Containers, ReaderDialect, testing::ValuesIn(kContainers));

const ReadCase kNothing[] = {
    {"", "'untouched'"},
    {"   \n\t", "'untouched'"},
    {std::string("\0[1]", 4), "'untouched'"},
    {"]", "'untouched'"},
    {",", "'untouched'"},
    {"}", "'untouched'"},
};
INSTANTIATE_TEST_SUITE_P(Nothing, ReaderDialect, testing::ValuesIn(kNothing));

// Inside an object an error is written on standard error and ends that
// object with what it has read.
const ReadCase kObjectErrors[] = {
    {R"({"a": tru})", "{a:null}", "t_json: block type TRUE not matched\n"},
    {R"({"a": 1, "b": fals, "c": 3})", "{a:u1,b:null}", "t_json: block type FALSE not matched\n"},
    {R"({"a": nul})", "{a:null}", "t_json: block type NULL not matched\n"},
    {R"({"a": x})", "{a:null}", "t_json: Unexpected char: 'x' in \"x}\"\n"},
    {R"({"a": 1, ; "b": 2})", "{a:u1}", "t_json: Unexpected char: ';' in \"; \"b\": 2}\"\n"},
    {"[{\"a\": t", "[{a:null}]", "t_json: block type TRUE not matched\n"},
    {R"({"x": {"a": tru}, "b": 1})", "{x:{a:null}}",
     "t_json: block type TRUE not matched\nt_json: Unexpected char: 'r' in \"ru}, \"b\": 1}\"\n"},
};
INSTANTIATE_TEST_SUITE_P(ObjectErrors, ReaderDialect, testing::ValuesIn(kObjectErrors));

struct FailCase {
    std::string text;
    std::string error;
};

std::ostream& operator<<(std::ostream& os, const FailCase& c)
{
    return os << "text " << testing::PrintToString(c.text);
}

class ReaderFailure : public testing::TestWithParam<FailCase> {};

TEST_P(ReaderFailure, RaisesAndLeavesTheTargetAlone)
{
    const FailCase& c = GetParam();
    Value value = jvalue_test::parsed(R"({"kept": [1, 2]})");
    try {
        parseInto(c.text, value);
        ADD_FAILURE() << "no error for " << testing::PrintToString(c.text);
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_EQ(describe(value), "{kept:[u1,u2]}");
}

// Outside every object an error reaches the caller. Literals at the very
// end of the text are not read past it.
const FailCase kFailures[] = {
    {";", "t_json: Unexpected char: ';' in \";\""},
    {";abc\ndef", "t_json: Unexpected char: ';' in \";abc\""},
    {"x\r\ny", "t_json: Unexpected char: 'x' in \"x\""},
    {"tru", "t_json: block type TRUE not matched"},
    {"t", "t_json: block type TRUE not matched"},
    {"fals", "t_json: block type FALSE not matched"},
    {"nul", "t_json: block type NULL not matched"},
    {"n", "t_json: block type NULL not matched"},
    {"[1, tru]", "t_json: block type TRUE not matched"},
    {"[1, 2, x]", "t_json: Unexpected char: 'x' in \"x]\""},
    {"[1 x]", "t_json: Unexpected char: 'x' in \"x]\""},
    {"[[[1], 2], {\"a\": 1}, @]", "t_json: Unexpected char: '@' in \"@]\""},
};
INSTANTIATE_TEST_SUITE_P(Errors, ReaderFailure, testing::ValuesIn(kFailures));

std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

int depthOf(Value& value)
{
    int deepest = 0;
    if (value.type() == t_json::ValueTypeArray) {
        for (int i = 0; i < value.size(); ++i) {
            deepest = std::max(deepest, depthOf(value[i]));
        }
    } else if (value.type() == t_json::ValueTypeObject) {
        for (const std::string& key : value.members()) {
            deepest = std::max(deepest, depthOf(value[key]));
        }
    } else {
        return 0;
    }
    return deepest + 1;
}

}  // namespace

TEST(ReaderDepth, AThousandLevelsAreRead)
{
    Value arrays = jvalue_test::parsed(nested("[", "]", 1000));
    EXPECT_EQ(depthOf(arrays), 1000);
    Value objects = jvalue_test::parsed(nested("{\"k\":", "}", 1000));
    EXPECT_EQ(depthOf(objects), 1000);
}

TEST(ReaderDepth, DeeperArraysRaise)
{
    Value value(5);
    EXPECT_THROW(parseInto(nested("[", "]", 1001), value), std::logic_error);
    try {
        parseInto(nested("[", "]", 200000), value);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "t_json: Nesting is deeper than 1000 levels");
    }
    EXPECT_EQ(describe(value), "i5");
}

TEST(ReaderDepth, DeeperNestingInsideAnObjectIsReportedAndRecovered)
{
    // The object at level 1000 cannot take a member that opens level 1001.
    std::string deep;
    for (int i = 0; i < 1000; ++i) {
        deep += "{\"k\":";
    }
    deep += "[1]";
    for (int i = 0; i < 1000; ++i) {
        deep += "}";
    }
    testing::internal::CaptureStderr();
    Value value = jvalue_test::parsed(deep);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.substr(0, errors.find('\n') + 1), "t_json: Nesting is deeper than 1000 levels\n");
    EXPECT_EQ(depthOf(value), 1000);

    // A huge nesting depth ends in errors, not in a stack overflow.
    testing::internal::CaptureStderr();
    Value huge = jvalue_test::parsed(nested("{\"k\":", "}", 100000));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(huge.type(), t_json::ValueTypeObject);
    EXPECT_LE(depthOf(huge), 1000);
}

TEST(ReaderDepth, TheLimitIsSettableAndStartsAtAThousand)
{
    t_json::Reader reader;
    EXPECT_EQ(reader.depthMax(), t_json::Reader::kMaxDepth);
    EXPECT_EQ(t_json::Reader::kMaxDepth, 1000u);
    EXPECT_EQ(&reader.depthMaxSet(4), &reader);
    EXPECT_EQ(reader.depthMax(), 4u);
}

// What a reader with a limit of four levels makes of a text: the value,
// whether it raised, whether it met nesting beyond the limit, and how many
// places it passed over.
struct DepthCase {
    std::string name;
    std::string text;
    bool raises;
    bool exceeded;
    // Of the value read into Value(5); empty: only its depth is checked.
    std::string description;
};

std::ostream& operator<<(std::ostream& os, const DepthCase& c)
{
    return os << c.name;
}

class ReaderDepthLimit : public testing::TestWithParam<DepthCase> {};

TEST_P(ReaderDepthLimit, RefusesWhatIsNestedDeeper)
{
    const DepthCase& c = GetParam();
    const std::vector<char> buffer(c.text.begin(), c.text.end());
    t_json::Reader reader;
    reader.depthMaxSet(4);
    Value value(5);
    testing::internal::CaptureStderr();
    bool raised = false;
    try {
        reader.parse(buffer.data(), buffer.data() + buffer.size(), value);
    } catch (const std::logic_error& e) {
        raised = true;
        EXPECT_EQ(std::string(e.what()), "t_json: Nesting is deeper than 4 levels");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(raised, c.raises);
    EXPECT_EQ(reader.depthExceeded(), c.exceeded);
    if (!c.description.empty()) {
        EXPECT_EQ(describe(value), c.description);
    }
    EXPECT_LE(depthOf(value), 4);
    if (c.exceeded && !c.raises) {
        EXPECT_EQ(errors.substr(0, errors.find('\n') + 1), "t_json: Nesting is deeper than 4 levels\n");
        EXPECT_GT(reader.errors(), 0u);
    }
    if (!c.exceeded) {
        EXPECT_EQ(errors, "");
        EXPECT_EQ(reader.errors(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ReaderDepthLimit,
    testing::Values(DepthCase{"FourArrays", nested("[", "]", 4), false, false, "[[[[]]]]"},
                    DepthCase{"FourObjects", R"({"a": {"b": {"c": {"d": 1}}}})", false, false, "{a:{b:{c:{d:u1}}}}"},
                    DepthCase{"FiveArrays", nested("[", "]", 5), true, true, "i5"},
                    DepthCase{"ManyArrays", nested("[", "]", 100000), true, true, "i5"},
                    // Inside an object the refused container ends the object.
                    DepthCase{"ArraysUnderAnObject", R"({"a": [[[[1]]]], "b": 2})", false, true, "{a:[[[null]]]}"},
                    DepthCase{"ManyObjects", nested("{\"k\":", "}", 100000), false, true, ""},
                    DepthCase{"DeepButElsewhere", R"([[[1]], {"a": {"b": [2]}}])", false, false,
                              "[[[u1]],{a:{b:[u2]}}]"}),
    [](const testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

TEST(ReaderDepth, EveryParseStartsWithoutTheDepthFlag)
{
    t_json::Reader reader;
    reader.depthMaxSet(2);
    const std::string deep = "[[[1]]]";
    const std::string flat = "[[1]]";
    Value value;
    EXPECT_THROW(reader.parse(deep.data(), deep.data() + deep.size(), value), std::logic_error);
    EXPECT_TRUE(reader.depthExceeded());
    reader.parse(flat.data(), flat.data() + flat.size(), value);
    EXPECT_FALSE(reader.depthExceeded());
    EXPECT_EQ(describe(value), "[[u1]]");
}

TEST(ReaderDepth, AHigherLimitReadsDeeper)
{
    t_json::Reader reader;
    reader.depthMaxSet(1500);
    const std::string text = nested("[", "]", 1500);
    Value value;
    reader.parse(text.data(), text.data() + text.size(), value);
    EXPECT_FALSE(reader.depthExceeded());
    EXPECT_EQ(depthOf(value), 1500);
}

TEST(ReaderParse, ReplacesTheTargetAndCanBeCalledAgain)
{
    t_json::Reader reader;
    Value value = jvalue_test::parsed("[1, 2, 3]");
    const std::string first = "{\"a\": 1}";
    reader.parse(first.data(), first.data() + first.size(), value);
    EXPECT_EQ(describe(value), "{a:u1}");
    const std::string second = "\"s\"";
    reader.parse(second.data(), second.data() + second.size(), value);
    EXPECT_EQ(describe(value), "'s'");
    reader.parse(nullptr, nullptr, value);
    EXPECT_EQ(describe(value), "'s'");
}

TEST(ReaderStream, ReadsTheWholeStream)
{
    // A 0xFF byte is text like any other.
    std::istringstream stream(std::string("{\"a\": \"x\xff", 9) + "y\", \"b\": [1, 2]}");
    Value value;
    stream >> value;
    EXPECT_EQ(describe(value), "{a:'x\xffy',b:[u1,u2]}");
    EXPECT_TRUE(stream.eof());
}

TEST(ReaderStream, ATextThatDoesNotParseRaisesAndKeepsTheValue)
{
    std::istringstream stream("[1, oops]");
    Value value = jvalue_test::parsed(R"({"a": 1})");
    try {
        stream >> value;
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("t_json: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(describe(value), "{a:u1}");
}

namespace {

// An object of `count` members "m0", "m1", ... whose values are objects
// that break off at once ({x): every member is one error, all on one line.
std::string brokenMembers(int count)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += "\"m" + std::to_string(i) + "\": {x, ";
    }
    return text + "}";
}

}  // namespace

TEST(ReaderErrors, AnErrorQuotesABoundedExcerptOfItsLine)
{
    const std::string tail(5000, 'y');
    std::string errors;
    {
        testing::internal::CaptureStderr();
        Value value = jvalue_test::parsed("{\"a\": 1, \"b\": x" + tail + "\n\"c\": 2}");
        errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(describe(value), "{a:u1,b:null}");
    }
    const std::string excerpt = "x" + std::string(t_json::Reader::kExcerptMax - 1, 'y') + "...";
    EXPECT_EQ(errors, "t_json: Unexpected char: 'x' in \"" + excerpt + "\"\n");

    // The excerpt of a failure outside every object is bounded the same way,
    // and a line exactly as long as the bound is quoted whole.
    Value value;
    const std::string exact = "@" + std::string(t_json::Reader::kExcerptMax - 1, 'z');
    for (const auto& [text, quoted] : {std::pair{"[1, " + exact + tail, exact + "..."},
                                       std::pair{"[1, " + exact + "\n]", exact}, std::pair{"[" + exact, exact}}) {
        try {
            parseInto(text, value);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "t_json: Unexpected char: '@' in \"" + quoted + "\"");
        }
    }
}

TEST(ReaderErrors, AnExcerptIsNeverCutInsideAUtf8Character)
{
    // "é" is two bytes; placed so that the bound falls between them.
    const std::string text = "[" + std::string("@") + std::string(t_json::Reader::kExcerptMax - 2, 'a') +
                             "\xc3\xa9" + "bbbb]";
    Value value;
    try {
        parseInto(text, value);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "t_json: Unexpected char: '@' in \"@" +
                                             std::string(t_json::Reader::kExcerptMax - 2, 'a') + "...\"");
    }
}

TEST(ReaderErrors, ManyErrorsAreReportedUpToABoundThenCounted)
{
    const size_t shown = t_json::Reader::kErrorsShown;
    for (const int count : {static_cast<int>(shown), static_cast<int>(shown) + 1, 3000}) {
        testing::internal::CaptureStderr();
        Value value = jvalue_test::parsed(brokenMembers(count));
        const std::string errors = testing::internal::GetCapturedStderr();

        // Every member is recovered, however many errors are not shown.
        ASSERT_EQ(value.type(), t_json::ValueTypeObject);
        EXPECT_EQ(value.size(), count);
        EXPECT_EQ(describe(value["m0"]), "{}");
        EXPECT_EQ(describe(value["m" + std::to_string(count - 1)]), "{}");

        std::istringstream lines(errors);
        std::string line;
        size_t messages = 0;
        std::string last;
        while (std::getline(lines, line)) {
            if (line.rfind("t_json: Unexpected char: 'x' in \"x, ", 0) == 0) {
                ++messages;
            }
            last = line;
        }
        const size_t expected = std::min(static_cast<size_t>(count), shown);
        EXPECT_EQ(messages, expected) << "count " << count;
        if (static_cast<size_t>(count) > shown) {
            EXPECT_EQ(last, "t_json: " + std::to_string(count - shown) + " more errors");
        } else {
            EXPECT_EQ(errors.find("more errors"), std::string::npos);
        }
    }
}

TEST(ReaderErrors, ADocumentOfBrokenMembersCostsLinearWork)
{
    // About 400 KB on one line. The reader used to quote the rest of the
    // line in every error: gigabytes written and a minute spent. What it
    // writes is now bounded, whatever the size of the document.
    const std::string small = brokenMembers(2000);
    const std::string large = brokenMembers(30000);
    ASSERT_GT(large.size(), 400000u);

    testing::internal::CaptureStderr();
    Value smallValue = jvalue_test::parsed(small);
    const std::string smallErrors = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    Value largeValue = jvalue_test::parsed(large);
    const std::string largeErrors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(largeValue.size(), 30000);
    const size_t messageMax = std::string("t_json: Unexpected char: 'x' in \"\"\n").size() +
                              t_json::Reader::kExcerptMax + 3;
    const size_t bound = t_json::Reader::kErrorsShown * messageMax + 64;
    EXPECT_LE(smallErrors.size(), bound);
    EXPECT_LE(largeErrors.size(), bound);
    // Only the count in the last line differs.
    EXPECT_LE(largeErrors.size() - smallErrors.size(), 2u);

    // Errors from nesting beyond the limit are bounded too.
    testing::internal::CaptureStderr();
    Value deep = jvalue_test::parsed(nested("{\"k\":", "}", 100000));
    EXPECT_LE(testing::internal::GetCapturedStderr().size(), bound);
}

TEST(ReaderErrors, EveryParseCountsItsOwnErrors)
{
    t_json::Reader reader;
    const std::string many = brokenMembers(static_cast<int>(t_json::Reader::kErrorsShown) - 1);
    Value value;
    testing::internal::CaptureStderr();
    reader.parse(many.data(), many.data() + many.size(), value);
    reader.parse(many.data(), many.data() + many.size(), value);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("more errors"), std::string::npos);
    EXPECT_EQ(static_cast<size_t>(std::count(errors.begin(), errors.end(), '\n')),
              2 * (t_json::Reader::kErrorsShown - 1));
}

// errors(): whether a parse gave back everything its text held.
struct CleanCase {
    std::string text;
    bool isClean;
};

std::ostream& operator<<(std::ostream& os, const CleanCase& c)
{
    return os << "text " << testing::PrintToString(c.text);
}

class ReaderCleanness : public testing::TestWithParam<CleanCase> {};

TEST_P(ReaderCleanness, CountsWhatTheReadPassedOver)
{
    const CleanCase& c = GetParam();
    t_json::Reader reader;
    Value value;
    testing::internal::CaptureStderr();
    reader.parse(c.text.data(), c.text.data() + c.text.size(), value);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(reader.errors() == 0, c.isClean) << "errors " << reader.errors();
}

const CleanCase kCleanness[] = {
    {R"({"a": 1, "b": [1, 2, {"c": "x"}]})", true},
    {"{\"a\": 1}\n", true},
    {"[]", true},
    {"{}", true},
    {"3", true},
    {"", true},
    {std::string("{\"a\": 1}\0trailing", 17), true},
    // Errors inside objects, recovered and only written on standard error.
    {R"({"a": tru})", false},
    {R"({"a": 1, ; "b": 2})", false},
    {R"({"x": {"a": x}, "b": 1})", false},
    // The text ends inside a container.
    {R"({"a": 1, "b": 2)", false},
    {R"({"a": 1,)", false},
    {R"({"a": )", false},
    {R"({"a")", false},
    {"{", false},
    {"[1, 2", false},
    {R"({"a": [1, 2)", false},
    // Text after the value.
    {R"({"a": 1} {"b": 2})", false},
    {"[1] x", false},
};
INSTANTIATE_TEST_SUITE_P(Errors, ReaderCleanness, testing::ValuesIn(kCleanness));

TEST(ReaderCleanness, EveryParseCountsAfresh)
{
    t_json::Reader reader;
    Value value;
    const std::string broken = R"({"a": tru, "b": 1})";
    const std::string clean = R"({"a": true})";
    testing::internal::CaptureStderr();
    reader.parse(broken.data(), broken.data() + broken.size(), value);
    testing::internal::GetCapturedStderr();
    EXPECT_GT(reader.errors(), 0u);
    reader.parse(clean.data(), clean.data() + clean.size(), value);
    EXPECT_EQ(reader.errors(), 0u);
}

TEST(ReaderCleanness, ErrorsBeyondTheShownOnesAreCounted)
{
    const int count = static_cast<int>(t_json::Reader::kErrorsShown) + 50;
    const std::string text = brokenMembers(count);
    t_json::Reader reader;
    Value value;
    testing::internal::CaptureStderr();
    reader.parse(text.data(), text.data() + text.size(), value);
    testing::internal::GetCapturedStderr();
    EXPECT_GE(reader.errors(), static_cast<size_t>(count));
}

// numbersChanged(): the numbers a parse could not keep as they stand, and
// the first one's text.
struct NumberCase {
    std::string text;
    size_t changed;
    std::string first;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c)
{
    return os << "text " << testing::PrintToString(c.text);
}

class ReaderNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(ReaderNumbers, TellWhichNumbersTheValueDoesNotKeep)
{
    const NumberCase& c = GetParam();
    t_json::Reader reader;
    Value value;
    reader.parse(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(reader.numbersChanged(), c.changed);
    EXPECT_EQ(reader.numberChanged(), c.first);
    EXPECT_EQ(reader.errors(), 0u) << "a number out of range is no damage to the text";
}

const NumberCase kNumbers[] = {
    // The edges of each type are kept.
    {"[18446744073709551615, -9223372036854775808, 9223372036854775807, 0, -0]", 0, ""},
    {"[1.7976931348623157e308, -2.5e-300, 0.1, 1e5, 1E-5, 0.10000000000000000001]", 0, ""},
    // One beyond them is not.
    {"18446744073709551616", 1, "18446744073709551616"},
    {"-9223372036854775809", 1, "-9223372036854775809"},
    {R"({"big": 99999999999999999999999, "b": [1, -99999999999999999999]})", 2, "99999999999999999999999"},
    {"[1e400, -1e400, 1e-400]", 3, "1e400"},
    // Characters the number does not take.
    {"[12abc, 1.5e, 1.2.3, -]", 4, "12abc"},
    // A long number is quoted cut.
    {std::string(100, '9'), 1, std::string(t_json::Reader::kExcerptMax, '9') + "..."},
};
INSTANTIATE_TEST_SUITE_P(Numbers, ReaderNumbers, testing::ValuesIn(kNumbers));

TEST(ReaderNumbers, EveryParseCountsAfresh)
{
    t_json::Reader reader;
    Value value;
    const std::string changed = "[18446744073709551616]";
    const std::string kept = "[18446744073709551615]";
    reader.parse(changed.data(), changed.data() + changed.size(), value);
    EXPECT_EQ(reader.numbersChanged(), 1u);
    reader.parse(kept.data(), kept.data() + kept.size(), value);
    EXPECT_EQ(reader.numbersChanged(), 0u);
    EXPECT_EQ(reader.numberChanged(), "");
}

// valuesMaxSet(): the most values a parse builds.
struct ValuesCase {
    std::string text;
    bool isExceeded;
};

std::ostream& operator<<(std::ostream& os, const ValuesCase& c)
{
    return os << "text " << testing::PrintToString(c.text);
}

class ReaderValues : public testing::TestWithParam<ValuesCase> {};

// With a limit of five values.
TEST_P(ReaderValues, RefusesMoreValuesThanTheLimit)
{
    const ValuesCase& c = GetParam();
    t_json::Reader reader;
    reader.valuesMaxSet(5).strictSet(true);
    Value value("untouched");
    if (!c.isExceeded) {
        reader.parse(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_FALSE(reader.valuesExceeded());
        EXPECT_NE(describe(value), describe(Value("untouched")));
        return;
    }
    EXPECT_THROW(reader.parse(c.text.data(), c.text.data() + c.text.size(), value), std::logic_error);
    EXPECT_TRUE(reader.valuesExceeded());
    EXPECT_EQ(describe(value), describe(Value("untouched")));
}

const ValuesCase kValues[] = {
    {"[1, 2, 3, 4]", false},
    {"[1, 2, 3, 4, 5]", true},
    {R"({"a": 1, "b": [2], "c": null})", false},
    {R"({"a": 1, "b": [2, 3], "c": null})", true},
    // A separator where a value belongs is read as null, a value too.
    {"[,,,,,,,]", false},
    {"[,,,,,,,,,]", true},
    {"[}}}}}}}}}]", true},
};
INSTANTIATE_TEST_SUITE_P(Values, ReaderValues, testing::ValuesIn(kValues));

TEST(ReaderValues, TheLimitIsSettableAndStartsAtNone)
{
    t_json::Reader reader;
    EXPECT_EQ(reader.valuesMax(), SIZE_MAX);
    const std::string text = "[" + std::string(100000, ',') + "]";
    Value value;
    reader.parse(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(value.size(), 50000);
    EXPECT_FALSE(reader.valuesExceeded());
    reader.valuesMaxSet(50000).strictSet(true);
    EXPECT_THROW(reader.parse(text.data(), text.data() + text.size(), value), std::logic_error);
    EXPECT_TRUE(reader.valuesExceeded());
    const std::string small = "[1]";
    reader.parse(small.data(), small.data() + small.size(), value);
    EXPECT_FALSE(reader.valuesExceeded()) << "every parse starts without the flag";
}

// A strict reader: what it makes of a text, with a limit of four levels.
struct StrictCase {
    std::string name;
    std::string text;
    // The start of the error raised; empty: none.
    std::string raises;
    bool exceeded;
    // Of the value read into Value(5).
    std::string description;
    size_t errors;
};

std::ostream& operator<<(std::ostream& os, const StrictCase& c)
{
    return os << c.name;
}

// `unit` after `start`, again and again, to about `bytes` bytes.
std::string repeatedTo(const std::string& start, const std::string& unit, size_t bytes)
{
    std::string text = start;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes) {
        text += unit;
    }
    return text;
}

class StrictReader : public testing::TestWithParam<StrictCase> {};

// Every error it would recover from inside an object ends the parse
// instead: the first one is raised, nothing is written on standard error,
// and the value stays as it was. A text of millions of errors costs what
// its first one does.
TEST_P(StrictReader, RaisesTheFirstErrorWhereverItStands)
{
    const StrictCase& c = GetParam();
    t_json::Reader reader;
    EXPECT_FALSE(reader.strict());
    EXPECT_EQ(&reader.strictSet(true), &reader);
    EXPECT_TRUE(reader.strict());
    reader.depthMaxSet(4);
    Value value(5);
    testing::internal::CaptureStderr();
    std::string raised;
    try {
        reader.parse(c.text.data(), c.text.data() + c.text.size(), value);
    } catch (const std::logic_error& e) {
        raised = e.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (c.raises.empty()) {
        EXPECT_EQ(raised, "");
    } else {
        EXPECT_EQ(raised.rfind(c.raises, 0), 0u) << raised;
    }
    EXPECT_EQ(reader.depthExceeded(), c.exceeded);
    EXPECT_EQ(describe(value), c.description);
    EXPECT_EQ(reader.errors(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrictReader,
    testing::Values(
        StrictCase{"Clean", R"({"a": [1, {"b": "c"}], "d": {"e": [[true]]}})", "", false,
                   "{a:[u1,{b:'c'}],d:{e:[[true]]}}", 0},
        StrictCase{"BrokenMember", R"({"a": 1, "b": x, "c": 2})", "t_json: Unexpected char: 'x'", false, "i5", 0},
        StrictCase{"MisspeltWordInside", R"({"a": {"b": tru}, "c": 2})", "t_json: block type TRUE not matched", false,
                   "i5", 0},
        StrictCase{"ArraysUnderAnObject", R"({"a": [[[[1]]]], "b": 2})", "t_json: Nesting is deeper than 4 levels",
                   true, "i5", 0},
        // What is only counted stays so: a text that ends inside an array
        // and an object, and one that goes on after its value.
        StrictCase{"CutOff", R"({"a": [1, 2)", "", false, "{a:[u1,u2]}", 2},
        StrictCase{"TextAfterTheValue", R"({"a": 1} {"b": 2})", "", false, "{a:u1}", 1},
        // A board's text of nothing but errors, each of which the lenient
        // reader recovers from (over a million of them in 16 MiB).
        StrictCase{"MembersBrokenAgainAndAgain", repeatedTo("{", R"("": {"": x, )", size_t(1) << 20),
                   "t_json: Unexpected char: 'x'", false, "i5", 0},
        StrictCase{"NestingBeyondTheLimitAgainAndAgain", repeatedTo("", "{[", size_t(1) << 20),
                   "t_json: Nesting is deeper than 4 levels", true, "i5", 0}),
    [](const testing::TestParamInfo<StrictCase>& info) { return info.param.name; });
