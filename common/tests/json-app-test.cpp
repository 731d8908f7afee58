/*
 * Tests JsonApp's two static conversions between text and Json::Value. fromString turns empty text
 * into a null value. It turns every parse failure, including nesting deeper than the reader
 * accepts, into a t_common::LogicError with error -1 and the reader's report framed as "Parse JSON
 * failed: errors(...)\n". toString writes compact text for an empty indentation and an indented
 * layout otherwise. Further cases check that a read and a write round-trip byte for byte, and that
 * both can run on many threads at once.
 */
#include "exception.h"
#include "json-app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using t_common::JsonApp;

TEST(JsonApp, EmptyTextIsANullDocument)
{
    // Empty text is not treated as a parse error: the result is a null value, and no LogicError is
    // thrown.
    EXPECT_TRUE(JsonApp::fromString("").isNull());
}

TEST(JsonApp, ParsesADocument)
{
    const Json::Value value = JsonApp::fromString(R"j({"id": 10001, "function": "f()", "list": [1, 2.5, "x"]})j");
    EXPECT_EQ(value["id"].asInt(), 10001);
    EXPECT_EQ(value["function"].asString(), "f()");
    EXPECT_EQ(value["list"][1].asDouble(), 2.5);
}

TEST(JsonApp, BadTextRaisesMinusOneWithTheReadersReport)
{
    // Each text is malformed in a different way: an unclosed object, an unclosed array, a bare
    // word and a member without a value; every one must throw.
    for (const char* text : {"{\"id\": 1", "[1, 2", "not json", "{\"a\": }"}) {
        try {
            JsonApp::fromString(text);
            FAIL() << "no error for " << text;
        } catch (const t_common::LogicError& e) {
            // Thrown inside libworkbase, caught here as the same type.
            const std::string message = e.what();
            EXPECT_EQ(e.error, -1);
            // rfind from position 0 only tests for the prefix; the size check further down
            // requires the reader's report between the parentheses to be non-empty.
            EXPECT_EQ(message.rfind("Parse JSON failed: errors(", 0), 0u) << message;
            // Guards the substr below, which would throw std::out_of_range for a message shorter
            // than two characters instead of failing the assertion.
            ASSERT_GE(message.size(), 2u);
            EXPECT_EQ(message.substr(message.size() - 2), ")\n") << message;
            EXPECT_GT(message.size(), std::string("Parse JSON failed: errors()\n").size());
        }
    }
}

TEST(JsonApp, LibraryErrorsAreCaughtAsStdExceptionToo)
{
    try {
        JsonApp::fromString("{");
        FAIL();
    } catch (const std::exception& e) {
        // The thrown object is still a LogicError when caught through its standard base, so a
        // caller catching only std::exception sees the same failure.
        EXPECT_NE(dynamic_cast<const t_common::LogicError*>(&e), nullptr);
    }
}

TEST(JsonApp, CompactAndIndentedText)
{
    Json::Value value;
    value["id"] = 40101;
    value["function"] = "rest::Ae::configGet(...)";

    // Members come out in key order with no blanks, so "function" precedes "id".
    EXPECT_EQ(JsonApp::toString(value, ""), R"j({"function":"rest::Ae::configGet(...)","id":40101})j");
    EXPECT_EQ(JsonApp::toString(value, "  "), "{\n  \"function\" : \"rest::Ae::configGet(...)\",\n  \"id\" : 40101\n}");

    Json::Value nested;
    nested["a"]["b"] = Json::Value(Json::arrayValue);
    nested["a"]["b"].append(1);
    // In indented form a nested array or object opens on its own line after the key's " : ", one
    // indentation step deeper per level.
    EXPECT_EQ(JsonApp::toString(nested, "  "), "{\n  \"a\" : \n  {\n    \"b\" : \n    [\n      1\n    ]\n  }\n}");
}

TEST(JsonApp, TextRoundTrips)
{
    const std::string text = R"j({"config":"AAECAw==","enable":true,"gain":1.25,"id":-3,"name":"x\"y"})j";
    // The text is already in compact form with sorted keys, so a read followed by a compact write
    // must reproduce every byte.
    EXPECT_EQ(JsonApp::toString(JsonApp::fromString(text), ""), text);
}

namespace {

// Builds depth copies of open, a 1, then depth copies of close; for example nested("[", "]", 2)
// gives "[[1]]".
std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

}  // namespace

TEST(JsonApp, NestingBeyondTheReadersLimitRaisesMinusOne)
{
    // jsoncpp raises its own exception past 1000 levels instead of reporting
    // an error; callers catch only LogicError.
    for (const std::string& text :
         {nested("[", "]", 1001), nested("[", "]", 200000), nested("{\"a\":", "}", 200000)}) {
        try {
            JsonApp::fromString(text);
            FAIL() << "no error for nesting of " << text.size() << " characters";
        } catch (const t_common::LogicError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.error, -1);
            EXPECT_EQ(message.rfind("Parse JSON failed: errors(", 0), 0u) << message;
            // The report must name the stack limit, which tells too-deep nesting apart from other
            // syntax errors.
            EXPECT_NE(message.find("stackLimit"), std::string::npos) << message;
            EXPECT_EQ(message.substr(message.size() - 2), ")\n") << message;
        } catch (const std::exception& e) {
            FAIL() << "not a LogicError: " << e.what();
        }
    }
    // The thread reads on as before.
    EXPECT_EQ(JsonApp::fromString(nested("[", "]", 500))[0][0][0].isArray(), true);
    EXPECT_EQ(JsonApp::fromString(R"({"id": 3})")["id"].asInt(), 3);
}

TEST(JsonApp, ReadersAndWritersServeManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    // Eight threads run 300 rounds each, and every mismatch or missing exception increments the
    // shared atomic counter, which must still be 0 once all threads are joined.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 300; ++i) {
                Json::Value value;
                value["thread"] = t;
                value["i"] = i;
                value["list"].append(i * 0.5);
                const std::string compact = JsonApp::toString(value, "");
                const std::string indented = JsonApp::toString(value, "  ");
                // The tab count cycles from 1 to 6 with i, so threads use different indentations
                // at the same time.
                const std::string tabbed = JsonApp::toString(value, std::string(1 + i % 6, '\t'));
                // Every form must read back equal to the original, and the compact form must not
                // contain a newline.
                if (JsonApp::fromString(compact) != value || JsonApp::fromString(indented) != value ||
                    JsonApp::fromString(tabbed) != value || compact.find('\n') != std::string::npos) {
                    ++failures;
                }
                if (i % 50 == 0) {
                    try {
                        // In every 50th round a throw is expected: for multiples of 100 the text
                        // is an unclosed array, and for i = 50, 150 and 250 it is 5000 open
                        // brackets, past the nesting limit. Reaching the next line means no error
                        // was raised.
                        JsonApp::fromString(i % 100 == 0 ? "[1," : std::string(5000, '['));
                        ++failures;
                    } catch (const t_common::LogicError&) {
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
}
