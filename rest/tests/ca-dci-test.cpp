/*
 * Tests Ca and Dci: the exact configuration bytes a set produces, and their round trip through the
 * board. Further checks show that each module keeps a table of its own, and, with scripted
 * replies, that a table read with no "table" key leaves null and an array table is sent unchanged.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/ca.h"
#include "rest/dci.h"

#include <gtest/gtest.h>

namespace rest::test {
namespace {

using CaTest = BoardTest;

TEST_F(CaTest, ConfigGoldenBytesOfAParabolicSaturationCurve)
{
    Ca::Config config{};
    config.curve = Ca::Config::Parabolic;
    config.mode = Ca::Config::Saturation;
    config.curveSInflection = 32;
    config.curveSExponent = 2;
    config.curveParabolicFactor = 0.5;
    config.isAuto = true;
    Ca().configSet(config);

    const std::string expected("\x01\0\0\0\x01\0\0\0\x20\0\0\0\x02\0\0\0"
                               "\0\0\0\0\0\0\xE0\x3F"
                               "\x01\0\0\0\0\0\0\0",
                               32);
    const std::string text = lastRequest()["config"].asString();
    // 32 bytes encode to 44 characters: 11 groups, with one '=' because 32 mod 3 is 2.
    EXPECT_EQ(text.size(), 44u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(lastBytes("config"), expected);

    Ca::Config back{};
    Ca().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected);
    EXPECT_EQ(back.curve, Ca::Config::Parabolic);
    EXPECT_EQ(back.curveParabolicFactor, 0.5);
}

using DciTest = BoardTest;

TEST_F(DciTest, ConfigGoldenBytesCarryTheEndPoint)
{
    Dci::Config config{};
    config.mode = Dci::Config::Mode3Sections;
    config.exponent = {1.5f, 0.5f, 1.0f};
    config.histogram = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    config.isAuto = true;
    config.start = {0, 16};
    config.inflection = {300, 200};
    config.inflection2 = {700, 800};
    config.end = {1000, 900};
    Dci().configSet(config);

    // 56 bytes: the mode, three exponents and five histogram floats, the flag at 36, the 16-bit
    // points from 38 to 48, and zero in the gaps.
    board_sim::Bytes expected(56);
    expected.i32(0, 1).f32(4, 1.5f).f32(8, 0.5f).f32(12, 1.0f);
    expected.f32(16, 1.0f).f32(20, 2.0f).f32(24, 3.0f).f32(28, 4.0f).f32(32, 5.0f).u8(36, 1);
    expected.u16(38, 0).u16(40, 16).u16(42, 300).u16(44, 200).u16(46, 700).u16(48, 800);
    // The end point is written byte by byte, little-endian: 1000 is 0x03E8 (E8 03) and 900 is
    // 0x0384 (84 03).
    expected.u8(50, 0xE8).u8(51, 0x03).u8(52, 0x84).u8(53, 0x03);
    const std::string text = lastRequest()["config"].asString();
    // 56 bytes encode to 76 characters (19 × 4), again with one '=' since 56 mod 3 is 2.
    EXPECT_EQ(text.size(), 76u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(lastBytes("config"), expected.bytes());

    Dci::Config back{};
    Dci().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected.bytes());
}

TEST_F(DciTest, TablesOfBothModulesRoundTripUnchanged)
{
    const Json::Value jTable = tableSample("strength", 0.5);

    Json::Value jBack;
    Dci().tableSet(jTable).tableGet(jBack);
    EXPECT_EQ(jBack, jTable);

    Json::Value jOther;
    Ca().tableGet(jOther);
    // Ca's table is unaffected by Dci's set, so each module keeps its own; the board's Ca table
    // has columns and rows.
    EXPECT_NE(jOther, jTable);
    EXPECT_TRUE(jOther.isMember("columns") && jOther.isMember("rows"));
}

TEST_F(ScriptedTest, CaTableGetWithoutTableLeavesNull)
{
    reply(R"({"error":0})");
    Json::Value jTable;
    // The old array is there to show that a reply with no table replaces it with null.
    jTable["columns"] = Json::Value(Json::arrayValue);
    Ca().tableGet(jTable);
    EXPECT_TRUE(jTable.isNull());
}

TEST_F(ScriptedTest, DciTableSetSendsAnArrayUnchanged)
{
    reply(R"({"error":0})");
    Json::Value jTable(Json::arrayValue);
    jTable.append(1);
    jTable.append("two");
    // An array of mixed types, number, string and object, is forwarded as it is.
    jTable.append(Json::Value(Json::objectValue));
    Dci().tableSet(jTable);
    EXPECT_EQ(lastRequest()["table"], jTable);
}

}  // namespace
}  // namespace rest::test
