#include "exception.h"
#include "json-app.h"

#include <gtest/gtest.h>

using t_common::JsonApp;

TEST(JsonApp, EmptyTextIsANullDocument)
{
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
    for (const char* text : {"{\"id\": 1", "[1, 2", "not json", "{\"a\": }"}) {
        try {
            JsonApp::fromString(text);
            FAIL() << "no error for " << text;
        } catch (const t_common::LogicError& e) {
            // Thrown inside libworkbase, caught here as the same type.
            const std::string message = e.what();
            EXPECT_EQ(e.error, -1);
            EXPECT_EQ(message.rfind("Parse JSON failed: errors(", 0), 0u) << message;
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
        EXPECT_NE(dynamic_cast<const t_common::LogicError*>(&e), nullptr);
    }
}

TEST(JsonApp, CompactAndIndentedText)
{
    Json::Value value;
    value["id"] = 40101;
    value["function"] = "rest::Ae::configGet(...)";

    EXPECT_EQ(JsonApp::toString(value, ""), R"j({"function":"rest::Ae::configGet(...)","id":40101})j");
    EXPECT_EQ(JsonApp::toString(value, "  "), "{\n  \"function\" : \"rest::Ae::configGet(...)\",\n  \"id\" : 40101\n}");

    Json::Value nested;
    nested["a"]["b"] = Json::Value(Json::arrayValue);
    nested["a"]["b"].append(1);
    EXPECT_EQ(JsonApp::toString(nested, "  "), "{\n  \"a\" : \n  {\n    \"b\" : \n    [\n      1\n    ]\n  }\n}");
}

TEST(JsonApp, TextRoundTrips)
{
    const std::string text = R"j({"config":"AAECAw==","enable":true,"gain":1.25,"id":-3,"name":"x\"y"})j";
    EXPECT_EQ(JsonApp::toString(JsonApp::fromString(text), ""), text);
}
