/*
 * Exercises the query skeleton through SkeletonProbe, a module-shaped class with fixed ids and one
 * small record. Each test scripts a board reply, calls a probe method or the generic exchange
 * hook, then inspects the last request or the values read back. It covers how the method's name,
 * id and generation enter the request, and how records travel as base64 of their raw bytes,
 * padding included. It also covers how put picks the JSON type and how get narrows values into
 * their destination. Failed requests leave results unchanged, while bad buffers and reading before
 * sending raise.
 */
#include "board-fixture.h"
#include "probe.h"
#include "record-bytes.h"

#include "exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace rest::test {
namespace {

using Probe = SkeletonProbe;

TEST_F(ScriptedTest, FunctionIdAndGenerationComeFromTheMethod)
{
    reply("{}");
    Probe().reset();
    Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::SkeletonProbe::reset()");
    // Begin is 4009900 and the enumerators follow it in order, so Reset is 4009903.
    EXPECT_EQ(jQuery["id"].asInt(), 4009903);
    EXPECT_FALSE(jQuery.isMember("generation"));
    // Only function and id: a method without a generation sends no generation key.
    EXPECT_EQ(jQuery.size(), 2u);

    reply("{}");
    Probe().configSet(Probe::Config{}, Probe::V2);
    jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::SkeletonProbe::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4009902);
    // The generation goes out as a JSON integer, V2 as 1.
    EXPECT_TRUE(jQuery["generation"].isInt());
    EXPECT_EQ(jQuery["generation"].asInt(), 1);
}

TEST_F(ScriptedTest, RecordsGoAsTheirBytesWithZeroPadding)
{
    reply("{}");
    Probe::Config config{};
    config.level = 0x1234;
    config.mode = 7;
    config.isOn = true;
    config.gain = 1.0f;
    Probe().configSet(config, Probe::V1);
    // level, mode, isOn, then the float at 4.
    const std::string expected("\x34\x12\x07\x01\x00\x00\x80\x3F", 8);
    // Eight bytes encode to twelve base64 characters, one of them padding.
    EXPECT_EQ(bytesOf(lastRequest()["config"].asString()), expected);
    EXPECT_EQ(lastRequest()["config"].asString(), "NBIHAQAAgD8=");
}

TEST_F(ScriptedTest, RecordsGoWithTheirPaddingBytesAsTheyLie)
{
    struct Padded {
        uint8_t flag;
        uint32_t value;
    };
    static_assert(sizeof(Padded) == 8, "three padding bytes after the flag");
    reply("{}");
    Padded record;
    // Fills every byte, padding included, with 0x5A, so the three padding bytes appear in the
    // request as they lie.
    recordFill(record, 0x5A);
    record.flag = 1;
    record.value = 2;
    // exchange with an empty reader just puts the record and sends it.
    Probe().exchange([&record](Query& query) { query.putRecord("config", record); }, [](Query&) {});
    EXPECT_EQ(bytesOf(lastRequest()["config"].asString()), std::string("\x01\x5A\x5A\x5A\x02\x00\x00\x00", 8));
}

TEST_F(ScriptedTest, NamedKeysTakeTheJsonTypeOfTheirValue)
{
    enum Mode : int32_t { Off, On };
    reply("{}");
    Probe().exchange(
        [](Query& query) {
            // put takes its JSON type from the C++ type. Unsigned stays unsigned, a float widens
            // to double, Bool and bool become booleans, and the enum becomes its integer. put<int>
            // converts the value to int first.
            query.put("u16", uint16_t{65535})
                .put("i16", int16_t{-3})
                .put("u8", uint8_t{200})
                .put("u32", std::numeric_limits<uint32_t>::max())
                .put("i32", int32_t{-7})
                .put("f", 0.1f)
                .put("d", 0.25)
                .put("b", true)
                .put("flag", Bool(false))
                .put("mode", On)
                .put("text", std::string("a.pgm"))
                .put("literal", "b")
                .put("json", Json::Value(Json::arrayValue))
                .put<int>("signed", uint32_t{5});
        },
        [](Query&) {});
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["u16"].asInt(), 65535);
    EXPECT_EQ(jQuery["i16"].asInt(), -3);
    EXPECT_EQ(jQuery["u8"].asInt(), 200);
    EXPECT_TRUE(jQuery["u32"].isUInt());
    EXPECT_EQ(jQuery["u32"].asUInt(), 4294967295u);
    EXPECT_EQ(jQuery["i32"].asInt(), -7);
    EXPECT_TRUE(jQuery["f"].isDouble());
    // The float is widened exactly, not rounded back to 0.1, so the double shows the float's own
    // value.
    EXPECT_EQ(jQuery["f"].asDouble(), 0.10000000149011612);
    EXPECT_EQ(jQuery["d"].asDouble(), 0.25);
    EXPECT_TRUE(jQuery["b"].isBool());
    EXPECT_TRUE(jQuery["b"].asBool());
    EXPECT_TRUE(jQuery["flag"].isBool());
    EXPECT_FALSE(jQuery["flag"].asBool());
    EXPECT_EQ(jQuery["mode"].asInt(), 1);
    EXPECT_EQ(jQuery["text"].asString(), "a.pgm");
    EXPECT_EQ(jQuery["literal"].asString(), "b");
    EXPECT_TRUE(jQuery["json"].isArray());
    EXPECT_EQ(jQuery["signed"].asInt(), 5);
}

TEST_F(ScriptedTest, ReplyValuesAreNarrowedToTheirDestination)
{
    enum Mode : int32_t { Off, On };
    reply(R"({"u8": 300, "u16": 70000, "i16": -5, "u32": 4294967295, "f": 0.5, "d": 0.125, "b": true,
              "mode": 7, "text": "x", "json": [1, 2], "points": 65537, "enable": 2})");
    uint8_t u8 = 1;
    uint16_t u16 = 1;
    int16_t i16 = 1;
    uint32_t u32 = 1;
    float f = 1;
    double d = 1;
    bool b = false;
    Mode mode = Off;
    std::string text;
    Json::Value json;
    uint16_t points = 0;
    bool isEnable = false;
    Bool flag(true);
    int32_t absent = 9;
    std::string absentText = "old";
    Json::Value absentJson = 3;
    Probe().exchange([](Query&) {},
                     [&](Query& query) {
                         query.get("u8", u8)
                             .get("u16", u16)
                             .get("i16", i16)
                             .get("u32", u32)
                             .get("f", f)
                             .get("d", d)
                             .get("b", b)
                             .get("mode", mode)
                             .get("text", text)
                             .get("json", json)
                             .get<unsigned>("points", points)
                             .get<int>("enable", isEnable)
                             .get("missing", flag)
                             .get("missing", absent)
                             .get("missing", absentText)
                             .get("missing", absentJson);
                     });
    // Values wrap to the destination's width: 300 in a uint8 leaves 300 − 256 = 44, and 70000 in a
    // uint16 leaves 70000 − 65536 = 4464.
    EXPECT_EQ(u8, 44);
    EXPECT_EQ(u16, 4464);
    EXPECT_EQ(i16, -5);
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(d, 0.125);
    EXPECT_TRUE(b);
    EXPECT_EQ(static_cast<int>(mode), 7);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(json.size(), 2u);
    // get<unsigned> reads 65537, then narrows it into the uint16: 65537 − 65536 = 1.
    EXPECT_EQ(points, 1);
    // get<int> reads 2, and storing that in a bool gives true.
    EXPECT_TRUE(isEnable);
    EXPECT_FALSE(flag);
    // A missing key resets the destination to its zero value instead of leaving it: Bool false, 0,
    // empty text and a null JSON value.
    EXPECT_EQ(absent, 0);
    EXPECT_EQ(absentText, "");
    EXPECT_TRUE(absentJson.isNull());
}

TEST_F(ScriptedTest, AValueOfTheWrongJsonTypeRaisesTheLibrarysError)
{
    reply(R"({"count": "many"})");
    int32_t count = 4;
    // The JSON library's type error reaches the caller, and count keeps its 4.
    EXPECT_THROW(Probe().exchange([](Query&) {}, [&](Query& query) { query.get("count", count); }), std::exception);
    EXPECT_EQ(count, 4);
}

TEST_F(ScriptedTest, RecordOfTheRightSizeIsDecoded)
{
    reply(R"({"config": "NBIHAgAAAEA="})");
    Probe::Config config{};
    Probe().configGet(config, Probe::V1);
    EXPECT_EQ(config.level, 0x1234);
    EXPECT_EQ(config.mode, 7);
    // The board's byte 2 in a flag reads as true.
    EXPECT_TRUE(config.isOn);
    EXPECT_EQ(config.gain, 2.0f);
    // V1 goes out as generation 0.
    EXPECT_EQ(lastRequest()["generation"].asInt(), 0);
}

TEST_F(ScriptedTest, ResultsAreNotTouchedWhenTheRequestFails)
{
    reply(R"({"error": 1, "message": "no", "config": "NBIHAgAAAEA="})");
    Probe::Config config{};
    config.level = 5;
    // An error reply raises std::logic_error, and the valid record beside it is not decoded.
    EXPECT_THROW(Probe().configGet(config, Probe::V1), std::logic_error);
    EXPECT_EQ(config.level, 5);
}

TEST_F(ScriptedTest, BufferOfNoBytesIsTheEmptyTextAndNeedsNoAddress)
{
    reply("{}");
    // A null address with zero length is allowed and sends the empty text.
    Probe().exchange([](Query& query) { query.putBuffer("map", nullptr, 0); }, [](Query&) {});
    EXPECT_TRUE(lastRequest()["map"].isString());
    EXPECT_EQ(lastRequest()["map"].asString(), "");
}

TEST_F(ScriptedTest, BufferWithoutAnAddressIsRefusedBeforeSending)
{
    EXPECT_THROW(Probe().exchange([](Query& query) { query.putBuffer("map", nullptr, 4); }, [](Query&) {}),
                 std::invalid_argument);
    // The check comes before sending, so no request reaches the board.
    EXPECT_EQ(requestCount(), 0u);
}

TEST_F(ScriptedTest, ReadingBeforeSendingIsAProgrammingError)
{
    auto read = [](Probe& probe) {
        // A Query built directly and never sent.
        auto&& query = Query(probe, "probe", 1);
        int value = 0;
        query.get("value", value);
    };
    Probe probe;
    // Calling get before send is refused with std::logic_error, and nothing is sent.
    EXPECT_THROW(read(probe), std::logic_error);
    EXPECT_EQ(requestCount(), 0u);
}

}  // namespace
}  // namespace rest::test
