/*
 * Covers the two denoise blocks, Dnr2 and Dnr3. Their configurations are unions of generation
 * layouts, sent as one base64 record together with a generation number that differs from the
 * generation's name: Dnr2 V5 goes as 1 and Dnr3 V3_2 as 2. Scripted tests check requests and
 * queued replies, and the record test pins field offsets. Status and table calls are checked for
 * how they copy reply keys, including what is left when a key has the wrong type. The board test
 * runs all of it against the simulator.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/dnr2.h"
#include "rest/dnr3.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace rest::test {
namespace {

using DnrScriptedTest = ScriptedTest;
using DnrTest = BoardTest;

TEST_F(DnrScriptedTest, Dnr2GenerationFiveIsSentAsOne)
{
    reply("{}");
    Dnr2::Config config{};
    config.v5.isAuto = true;
    config.v5.autoLevel = 3;
    config.v5.blendOpacity._static = 10;
    config.v5.blendOpacity.moving = 20;
    Dnr2().configSet(config, Dnr2::V5);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dnr2::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001502);
    EXPECT_EQ(jQuery["generation"].asInt(), 1);
    const std::string text = jQuery["config"].asString();
    // The Dnr2 record is 32 bytes: ten groups of three plus two bytes, so 11 groups of four
    // characters, 44 in all, with one padding sign.
    EXPECT_EQ(text.size(), 44u);
    EXPECT_EQ(text.substr(43), "=");
    const std::string bytes = bytesOf(text);
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[0], '\x01');
    // Byte 0 holds isAuto; bytes 4 to 15 hold autoLevel 3, static opacity 10 and moving opacity 20
    // as little-endian 32-bit integers.
    EXPECT_EQ(bytes.substr(4, 12), std::string("\x03\0\0\0\x0A\0\0\0\x14\0\0\0", 12));
}

TEST(DnrRecord, GenerationsLieAtTheirOffsets)
{
    Dnr2::Config dnr2{};
    dnr2.v1.denoisePregammaStrength = 5;
    dnr2.v1.sigma = 1.5;
    board_sim::Bytes expected2(32);
    // The i32 at 8 and the double sigma at 16 fill the 32-byte record, with bytes 0 to 7 left
    // zero.
    expected2.i32(8, 5).f64(16, 1.5);
    EXPECT_EQ(bytesOfRecord(dnr2), expected2.bytes());

    Dnr3::Config v1{};
    v1.v1.isAuto = true;
    v1.v1.autoLevel = 2.5;
    v1.v1.strength = 7;
    board_sim::Bytes expected1(64);
    // Each Dnr3 generation checked here is laid out in the same 64-byte record.
    expected1.u8(0, 1).f64(8, 2.5).i32(24, 7);
    EXPECT_EQ(bytesOfRecord(v1), expected1.bytes());

    Dnr3::Config v3{};
    v3.v3.isEnableNoiseCurve = true;
    v3.v3.tnr.isAuto = true;
    v3.v3.tnr.autoLevel = 0.5;
    v3.v3.tnr.filterLength = 0x0102;
    v3.v3.tnr.sadWeight = 9;
    board_sim::Bytes expected3(64);
    // isEnableNoiseCurve is at byte 0 and the tnr flag at byte 8, with filterLength as 16 bits at
    // 26 and sadWeight as one byte at 32.
    expected3.u8(0, 1).u8(8, 1).f64(16, 0.5).u16(26, 0x0102).u8(32, 9);
    EXPECT_EQ(bytesOfRecord(v3), expected3.bytes());

    Dnr3::Config v32{};
    v32.v3_2.enable = true;
    v32.v3_2.tnr.pregammaEn = true;
    v32.v3_2.tnr.filterLen2 = 0x01020304;
    v32.v3_2.tnr.noiselevelA = 11;
    v32.v3_2.tnr.strength = 0x0506;
    v32.v3_2.tnr.lumaCompEn = true;
    v32.v3_2.tnr.lumaPixelValShift = 12;
    board_sim::Bytes expected32(64);
    // filterLen2 0x01020304 lies as a 32-bit value at 32 and strength as 16 bits at 52.
    expected32.u8(0, 1).u8(27, 1).u32(32, 0x01020304).u32(44, 11).u16(52, 0x0506).u8(58, 1).u8(62, 12);
    EXPECT_EQ(bytesOfRecord(v32), expected32.bytes());
}

TEST_F(DnrScriptedTest, Dnr3GenerationThreeTwoIsSentAsTwo)
{
    reply("{}");
    Dnr3::Config config{};
    config.v3_2.tnr.strength = 100;
    Dnr3().configSet(config, Dnr3::V3_2);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dnr3::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001602);
    EXPECT_EQ(jQuery["generation"].asInt(), 2);
    const std::string text = jQuery["config"].asString();
    EXPECT_EQ(text.size(), 88u);
    // 64 bytes are 21 groups of three plus one byte, so 22 groups, 88 characters, ending in two
    // padding signs.
    EXPECT_EQ(text.substr(86), "==");
    EXPECT_EQ(bytesOf(text), bytesOfRecord(config));
}

TEST_F(DnrScriptedTest, StatusStoresGainBeforeIntegrationTime)
{
    // The reply has no "integration.time", so statusGet must set it to 0.0 rather than keep 9.0.
    reply(R"({"gain": 2.5})");
    Dnr2::Status status{};
    status.integrationTime = 9.0;
    Dnr2().statusGet(status, Dnr2::V1);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Dnr2::statusGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4001506);
    EXPECT_EQ(status.gain, 2.5);
    EXPECT_EQ(status.integrationTime, 0.0);

    reply(R"({"gain": 1.25, "integration.time": "long"})");
    Dnr3::Status status3{};
    status3.integrationTime = 9.0;
    // The string time makes statusGet throw; gain was already stored and integrationTime keeps
    // 9.0, which shows the order of the copies.
    EXPECT_THROW(Dnr3().statusGet(status3, Dnr3::V3), std::exception);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Dnr3::statusGet(...)");
    EXPECT_EQ(status3.gain, 1.25);
    EXPECT_EQ(status3.integrationTime, 9.0);
}

TEST_F(DnrScriptedTest, TablesPassUnchanged)
{
    reply("{}");
    Json::Value jRead(Json::objectValue);
    jRead["columns"] = Json::Value(Json::arrayValue);
    Dnr3().tableGet(jRead, Dnr3::V1);
    EXPECT_EQ(lastRequest()["id"].asInt(), 4001607);
    // A reply without "table" replaces whatever jRead held with null.
    EXPECT_TRUE(jRead.isNull());

    Json::Value jTable;
    jTable["columns"].append("gain");
    jTable["rows"].append(Json::Value(Json::arrayValue));
    jTable["rows"][0].append(1.5);
    reply(R"({"table": )" + jTable.toStyledString() + "}");
    Dnr2().tableGet(jRead, Dnr2::V5);
    EXPECT_EQ(jRead, jTable);

    reply("{}");
    // tableSet forwards the value unchecked, even a plain string.
    Dnr2().tableSet(Json::Value("not a table"), Dnr2::V1);
    EXPECT_EQ(lastRequest()["id"].asInt(), 4001508);
    EXPECT_EQ(lastRequest()["table"].asString(), "not a table");
}

TEST_F(DnrTest, ConfigurationsTablesAndStatusOverTheBoard)
{
    Dnr2::Config dnr2{};
    dnr2.v1.isAuto = true;
    dnr2.v1.sigma = 2.75;
    Dnr2().configSet(dnr2, Dnr2::V1);
    Dnr2::Config dnr2Read{};
    Dnr2().configGet(dnr2Read, Dnr2::V1);
    EXPECT_EQ(bytesOfRecord(dnr2Read), bytesOfRecord(dnr2));

    Dnr3::Config dnr3{};
    dnr3.v3.tnr.noiseLevel = 640;
    Dnr3().configSet(dnr3, Dnr3::V3);
    Dnr3::Config dnr3Read{};
    Dnr3().configGet(dnr3Read, Dnr3::V3);
    EXPECT_EQ(bytesOfRecord(dnr3Read), bytesOfRecord(dnr3));

    Json::Value jTable;
    Dnr3().tableGet(jTable, Dnr3::V3_2);
    ASSERT_TRUE(jTable.isObject());
    // The board's own table, kept to check what reset restores.
    const Json::Value jBoardTable = jTable;
    jTable["rows"].append(Json::Value(Json::arrayValue));
    Dnr3().tableSet(jTable, Dnr3::V3_2);
    Json::Value jRead;
    Dnr3().tableGet(jRead, Dnr3::V3_2);
    EXPECT_EQ(jRead, jTable);

    Dnr2::Status status{};
    Dnr2().statusGet(status, Dnr2::V5);
    // The simulated board reports a positive gain and integration time.
    EXPECT_GT(status.gain, 0.0);
    EXPECT_GT(status.integrationTime, 0.0);

    // A reset brings the board's own table back.
    Dnr3().reset(Dnr3::V3_2);
    Dnr3().tableGet(jRead, Dnr3::V3_2);
    EXPECT_EQ(jRead, jBoardTable);
}

}  // namespace
}  // namespace rest::test
