// JsonApp::toString writes every document exactly as jsoncpp's stream
// writer with its default settings does: the same bytes for every kind of
// value, nesting, indentation and the texts it leaves to jsoncpp; with a
// byte budget, their start.

#include "json-app.h"

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// This is the reference output: jsoncpp's StreamWriterBuilder with only its indentation changed
// from the defaults. Every comparison in this file checks JsonApp::toString against it.
std::string jsoncppText(const Json::Value& jValue, const std::string& indentation)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    return Json::writeString(builder, jValue);
}

const std::vector<std::string>& indentations()
{
    // Covers compact output and three indentations, one of them a tab, so each layout is checked
    // in every form.
    static const std::vector<std::string> all{"", "  ", "\t", "    "};
    return all;
}

// Each mismatch is reported with its description and indentation, and the remaining indentations
// are still compared rather than stopping at the first failure.
void expectSameText(const Json::Value& jValue, const std::string& what)
{
    for (const std::string& indentation : indentations()) {
        EXPECT_EQ(t_common::JsonApp::toString(jValue, indentation), jsoncppText(jValue, indentation))
            << what << " with indentation \"" << indentation << "\"";
    }
}

// Parses with jsoncpp's default reader settings, which keep comments attached to values; this is
// how the comment tests get documents that carry comments.
Json::Value parsed(const std::string& text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value jValue;
    std::string errors;
    // A parse failure fails the test and shows the reader's errors, but jValue is returned either
    // way.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &jValue, &errors)) << errors;
    return jValue;
}

// Strings that need escapes, bytes beyond ASCII (valid and broken UTF-8),
// a NUL inside.
const std::vector<std::string>& strings()
{
    // The NUL case is built with an explicit length of 12 because the literal alone would end at
    // the NUL.
    static const std::vector<std::string> all{"",
                                              "plain text",
                                              "quote \" and backslash \\ and slash /",
                                              "\b\f\n\r\t",
                                              std::string("nul \0 inside", 12),
                                              "\x01\x1f\x7f",
                                              "caf\xc3\xa9",
                                              "\xe2\x82\xac and \xf0\x9f\x98\x80",
                                              "broken \xc3",
                                              "broken \xff\xfe",
                                              "overlong \xc0\xaf"};
    return all;
}

const std::vector<double>& reals()
{
    // Includes signed zero, the smallest denormal, the largest magnitudes, NaN and both
    // infinities; the non-finite ones have no plain JSON number form.
    static const std::vector<double> all{0.0,
                                         -0.0,
                                         1.0,
                                         -100.0,
                                         0.1,
                                         1.0 / 3.0,
                                         1e20,
                                         1e21,
                                         1e-7,
                                         123456789012345678.0,
                                         5e-324,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::lowest(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};
    return all;
}

TEST(JsonAppText, ScalarsAsJsoncppWritesThem)
{
    for (const std::string& text : strings()) {
        expectSameText(Json::Value(text), "string");
    }
    for (double number : reals()) {
        // std::to_string only labels a failure; its six decimals may not show the exact value
        // being compared.
        expectSameText(Json::Value(number), "real " + std::to_string(number));
    }
    // The integer extremes check the sign and the full 64-bit width.
    for (Json::Int64 number : {Json::Int64(0), Json::Int64(-1), std::numeric_limits<Json::Int64>::min(),
                               std::numeric_limits<Json::Int64>::max()}) {
        expectSameText(Json::Value(number), "integer");
    }
    // The largest unsigned value is above every signed integer, so the unsigned path is checked
    // separately.
    expectSameText(Json::Value(std::numeric_limits<Json::UInt64>::max()), "unsigned");
    expectSameText(Json::Value(true), "true");
    expectSameText(Json::Value(false), "false");
    expectSameText(Json::Value(), "null");
    // A string-typed value without text differs from the default null and must be written as an
    // empty string.
    expectSameText(Json::Value(Json::stringValue), "string without text");
    expectSameText(Json::Value(Json::arrayValue), "empty array");
    expectSameText(Json::Value(Json::objectValue), "empty object");
}

TEST(JsonAppText, NestingAsJsoncppWritesIt)
{
    // Nested empty containers and keys out of order are included, so sorting and the layout of
    // empty arrays and objects are compared too.
    for (const char* text : {R"j({"function":"rest::Dg::configGet(...)","id":4000101})j",
                             R"j({"a":{"b":{"c":[]}},"d":[{},{"e":[1,[2,[3]],{"f":null}]}],"g":[[]]})j",
                             R"j([1,2,3])j", R"j([[1,2],[3,4]])j", R"j([{"a":1},{"b":2}])j",
                             R"j({"z":1,"a":2,"m":{"y":true,"b":false}})j"}) {
        expectSameText(parsed(text), text);
    }
    Json::Value jKeys;
    for (const std::string& key : strings()) {
        // Each test string serves as both key and value, so key escaping is checked as well,
        // including the empty key and the one that holds a NUL.
        jKeys[key] = key;
    }
    expectSameText(jKeys, "keys that need escapes");
}

TEST(JsonAppText, CommentsAsJsoncppWritesThem)
{
    // There are comments before the document, after a member on the same line, before a member and
    // inside an array; each must appear where jsoncpp writes it.
    expectSameText(parsed("// before\n{\n  \"a\" : 1, // after a\n  /* before b */ \"b\" : [ 1, // one\n 2 ]\n}\n"),
                   "comments");
}

// With a byte budget, exactly the start of the text, from either writer:
// ASCII documents are written by lumidesk's own, comments, texts beyond
// ASCII and numbers that are not finite by jsoncpp's.
TEST(JsonAppText, AByteBudgetGivesTheStartOfTheText)
{
    std::vector<Json::Value> documents;
    for (const char* text : {R"j({"function":"rest::Dg::configGet(...)","id":4000101})j",
                             R"j({"a":{"b":{"c":[]}},"d":[{},{"e":[1,[2,[3]],{"f":null}]}],"g":[[]]})j",
                             R"j([1.5,-2,"three",true,null,{"k":"v"}])j", R"j("quote " and \ and 
")j",
                             "// before\n{\n  \"a\" : 1, // after a\n  \"b\" : [ 1, // one\n 2 ]\n}\n",
                             // Comments before a member and before an element:
                             // jsoncpp writes them ahead of the key and the
                             // element, right after the separator.
                             "{\"a\": 1,\n// before b\n\"b\": 2, \"c\": {\"k\":\n/* before v */ \"v\"}}",
                             "[{\"x\": 1},\n// before the array\n[2,\n// before three\n3]]"}) {
        documents.push_back(parsed(text));
    }
    Json::Value jBeyondAscii;
    jBeyondAscii["plain"] = "text";
    // Both key and value hold multi-byte UTF-8, so some budgets end inside a character; the result
    // must still be the same raw byte prefix.
    jBeyondAscii["caf\xc3\xa9"] = "\xe2\x82\xac and \xf0\x9f\x98\x80";
    documents.push_back(jBeyondAscii);
    Json::Value jNotFinite(Json::arrayValue);
    jNotFinite.append(1);
    // Placing an infinity between finite neighbours puts a non-finite number in the middle of the
    // text rather than at either end.
    jNotFinite.append(std::numeric_limits<double>::infinity());
    jNotFinite.append("after");
    documents.push_back(jNotFinite);

    for (const Json::Value& jDocument : documents) {
        for (const std::string& indentation : indentations()) {
            const std::string whole = jsoncppText(jDocument, indentation);
            // Budgets run from 0 to one past the full length; substr clamps at the end, so any
            // budget at or beyond the size must give the whole text.
            for (size_t budget = 0; budget <= whole.size() + 1; ++budget) {
                ASSERT_EQ(t_common::JsonApp::toString(jDocument, indentation, budget), whole.substr(0, budget))
                    << whole << " with indentation \"" << indentation << "\" in " << budget << " bytes";
            }
        }
    }
}

// Many random documents of every kind of value: the same bytes as jsoncpp.
TEST(JsonAppText, RandomDocumentsAsJsoncppWritesThem)
{
    // A fixed seed makes every round repeatable, so the reported round number is enough to rebuild
    // a failing document.
    std::mt19937_64 random(20261214);
    const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
    std::function<Json::Value(int)> make = [&](int depth) -> Json::Value {
        // Below depth 5 all nine kinds can be picked; from depth 5 only cases 0 to 5, the scalars,
        // can be, which bounds the depth of each document.
        switch (pick(depth > 4 ? 6 : 9)) {
        case 0:
            return Json::Value();
        case 1:
            return Json::Value(static_cast<Json::Int64>(random()));
        case 2:
            return Json::Value(static_cast<Json::UInt64>(random()));
        case 3: {
            double number = 0.0;
            switch (pick(3)) {
            case 0:
                number = reals()[pick(reals().size())];
                break;
            case 1:
                // Whole multiples of 1/1024 across the int32 range are exactly representable,
                // which gives finite reals with short fractional parts.
                number = static_cast<double>(static_cast<int32_t>(random())) / 1024.0;
                break;
            default: {
                // Random bits reinterpreted as a double can be any value, including denormals,
                // NaNs with payloads and infinities.
                const uint64_t bits = random();
                std::memcpy(&number, &bits, sizeof number);
            }
            }
            return Json::Value(number);
        }
        case 4:
            return Json::Value(strings()[pick(strings().size())]);
        case 5:
            return Json::Value(pick(2) == 0);
        case 6:
        // Cases 6 and 7 both build arrays, so below the depth limit an array is twice as likely as
        // an object.
        case 7: {
            Json::Value jArray(Json::arrayValue);
            const size_t size = pick(5);
            for (size_t i = 0; i < size; ++i) {
                jArray.append(make(depth + 1));
            }
            return jArray;
        }
        default: {
            Json::Value jObject(Json::objectValue);
            const size_t size = pick(5);
            for (size_t i = 0; i < size; ++i) {
                // Keys come from only 50 plain names or the test strings, so duplicates occur; a
                // repeated key overwrites the earlier member, and the object can end up with fewer
                // than size members.
                const std::string key = pick(4) == 0 ? strings()[pick(strings().size())] : "k" + std::to_string(pick(50));
                jObject[key] = make(depth + 1);
            }
            return jObject;
        }
        }
    };
    for (int round = 0; round < 2000; ++round) {
        const Json::Value jDocument = make(0);
        for (const std::string& indentation : indentations()) {
            const std::string expected = jsoncppText(jDocument, indentation);
            ASSERT_EQ(t_common::JsonApp::toString(jDocument, indentation), expected)
                << "round " << round << " with indentation \"" << indentation << "\"";
            // pick(size + 2) gives 0 to size + 1, so the one random budget per document can also
            // be the empty cut or one past the end.
            const size_t budget = pick(expected.size() + 2);
            ASSERT_EQ(t_common::JsonApp::toString(jDocument, indentation, budget), expected.substr(0, budget))
                << "round " << round << " with indentation \"" << indentation << "\" in " << budget << " bytes";
        }
    }
}

}  // namespace
