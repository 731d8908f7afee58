/*
 * Tests of the Cac and Lsc request classes, both against the simulated board of BoardTest and
 * against the fixed replies of ScriptedTest. Each test makes a call, then checks the request the
 * board last saw, through lastRequest() or board->lastExchange(), and the values decoded into the
 * caller's variables or records. Binary status records travel as Base64 text. The record tests
 * build their bytes with board_sim::Bytes at fixed offsets, which pins down where each field lies.
 * Set is called before get, so the get reads back what the set stored on the board.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/cac.h"
#include "rest/lsc.h"

#include <gtest/gtest.h>

namespace rest::test {
namespace {

using CacTest = BoardTest;

TEST_F(CacTest, EnableSetReadsTheFlagVariableAndLeavesIt)
{
    // A named variable rather than a literal, so the test can check that enableSet sends true
    // under "enable" and leaves the variable unchanged.
    bool isEnable = true;
    Cac().enableSet(isEnable);
    EXPECT_TRUE(isEnable);
    EXPECT_EQ(lastRequest()["enable"], Json::Value(true));

    // Starts false, so a true afterwards can only come from the board's reply to enableGet.
    bool isBack = false;
    Cac().enableGet(isBack);
    EXPECT_TRUE(isBack);
}

TEST_F(CacTest, StatusCoefficientsChangeFromOneRequestToTheNext)
{
    Cac::Status first{};
    Cac::Status second{};
    // Two status calls chained on one Cac object. The reply text is 76 characters, the Base64
    // length of the 56-byte record: 18 full groups of 3 bytes plus 2 bytes give 19 groups, and 19
    // × 4 = 76.
    Cac().statusGet(first).statusGet(second);
    EXPECT_EQ(board->lastExchange().reply["status"].asString().size(), 76u);
    EXPECT_GT(first.coeff[0].linear, 0.0);  // blue
    EXPECT_LT(first.coeff[1].linear, 0.0);  // red
    // The simulated board changes the coefficients between calls, so equal values would mean the
    // second call did not overwrite its record.
    EXPECT_NE(first.coeff[0].linear, second.coeff[0].linear);
}

TEST(CacRecords, StatusDecodesBlueFirstAndRedSecond)
{
    // The 56-byte record holds two 32-bit offsets at bytes 0 and 4, then six doubles from byte 8,
    // three per colour entry.
    board_sim::Bytes bytes(56);
    // The four bytes at offset 0 form the little-endian two's-complement value -10 that
    // hCenterOffset must read.
    bytes.u8(0, 0xF6).u8(1, 0xFF).u8(2, 0xFF).u8(3, 0xFF).i32(4, 7);
    bytes.f64(8, 0.1).f64(16, 0.2).f64(24, 0.3).f64(32, -0.4).f64(40, -0.5).f64(48, -0.6);
    Cac::Status status{};
    // Decodes straight from Base64 into the record, with no board involved.
    t_common::Base64::decode(bytes.base64(), status);
    EXPECT_EQ(status.hCenterOffset, -10);
    EXPECT_EQ(status.vCenterOffset, 7);
    EXPECT_EQ(status.coeff[0].linear, 0.1);
    EXPECT_EQ(status.coeff[0].square, 0.2);
    EXPECT_EQ(status.coeff[0].cubical, 0.3);
    EXPECT_EQ(status.coeff[1].linear, -0.4);
    EXPECT_EQ(status.coeff[1].square, -0.5);
    EXPECT_EQ(status.coeff[1].cubical, -0.6);
}

using LscTest = BoardTest;

TEST_F(LscTest, AdaptiveFlagAndEnableRoundTrip)
{
    // The Lsc object's own config member starts non-adaptive; the check further down shows that
    // configGet fills only the record it is passed.
    Lsc lsc;
    EXPECT_FALSE(lsc.config.isAdaptive);

    Lsc::Config config;
    EXPECT_FALSE(config.isAdaptive);
    config.isAdaptive = true;
    lsc.configSet(config);
    EXPECT_EQ(lastRequest()["adaptive"], Json::Value(true));
    Lsc::Config back;
    lsc.configGet(back);
    EXPECT_TRUE(back.isAdaptive);
    EXPECT_FALSE(lsc.config.isAdaptive);  // no request touches it

    bool isEnable = false;
    // enableSet returns the object, so enabelGet can be chained on it. The enabelGet spelling is
    // also the function text sent to the board.
    Lsc().enableSet(true).enabelGet(isEnable);
    EXPECT_TRUE(isEnable);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Lsc::enabelGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002603);
}

TEST_F(LscTest, StatusHoldsTheBoardsGridAndGainTables)
{
    Lsc::Status status{};
    Lsc().statusGet(status);
    // The board answers statusGet under "config", not "status". 3168 characters is the Base64
    // length of the 2376-byte record: 792 groups of 3 bytes, and 792 × 4 = 3168.
    EXPECT_EQ(board->lastExchange().reply["config"].asString().size(), 3168u);
    EXPECT_FALSE(board->lastExchange().reply.isMember("status"));

    const auto& grid = status.config.grid;
    unsigned width = 0;
    // Summing the entries of the X size table gives the width the grid covers.
    for (const uint16_t size : grid.LscXSizeTbl) {
        width += size;
    }
    EXPECT_EQ(width, 960u);  // half of the 1920 pixels
    const auto& gain = status.config.gain;
    // Gain tables are 17 × 17 and indexed row * 17 + column, so 8 * 17 + 8 is the middle cell. The
    // test calls 1024 no gain.
    EXPECT_EQ(gain.LscRDataTbl[8 * 17 + 8], 1024);  // the centre: no gain
    EXPECT_GT(gain.LscRDataTbl[0], 1024);
    EXPECT_GT(gain.LscRDataTbl[0], gain.LscGRDataTbl[0]);
    // Opposite corners, index 0 and index 16 * 17 + 16 = 288, hold equal blue gain on the
    // simulated board.
    EXPECT_EQ(gain.LscBDataTbl[0], gain.LscBDataTbl[16 * 17 + 16]);
}

TEST_F(ScriptedTest, LscStatusTablesAreReadRowByRow)
{
    // The R gain table starts at byte 64 with 2-byte entries, so row 1, column 1 (index 18) is at
    // 64 + 36. Each table is 289 × 2 = 578 bytes, so GR starts at 642 and B at 1798, and B's last
    // entry is at 1798 + 576. Y size entry 7 is at 48 + 14.
    board_sim::Bytes bytes(2376);
    bytes.u16(64, 1024).u16(64 + 2 * 18, 1100).u16(642, 2000).u16(1798 + 2 * 288, 3000).u16(48 + 14, 77);
    reply(recordReply("config", bytes.bytes()));
    Lsc::Status status{};
    Lsc().statusGet(status);
    EXPECT_EQ(status.config.gain.LscRDataTbl[0 * 17 + 0], 1024);
    EXPECT_EQ(status.config.gain.LscRDataTbl[1 * 17 + 1], 1100);
    EXPECT_EQ(status.config.gain.LscGRDataTbl[0], 2000);
    EXPECT_EQ(status.config.gain.LscBDataTbl[16 * 17 + 16], 3000);
    EXPECT_EQ(status.config.grid.LscYSizeTbl[7], 77);
}

TEST_F(ScriptedTest, LscAbsentKeysReadAsFalse)
{
    // A reply with only the error code: configGet and enabelGet must turn absent keys into false,
    // overwriting the true set just before.
    reply(R"({"error":0})");
    Lsc::Config config;
    config.isAdaptive = true;
    Lsc().configGet(config);
    EXPECT_FALSE(config.isAdaptive);

    reply(R"({"error":0})");
    bool isEnable = true;
    Lsc().enabelGet(isEnable);
    EXPECT_FALSE(isEnable);
}

}  // namespace
}  // namespace rest::test
