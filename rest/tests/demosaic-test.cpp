/*
 * Checks how DeMosaic configurations reach the board and come back. Scripted tests queue a reply
 * with reply() before each call, then inspect the JSON request that call produced through
 * lastRequest(). The record test compares bytesOfRecord output with a board_sim::Bytes layout, and
 * the board test runs set, get and reset against the simulated board. Both generations share one
 * 124-byte record, which travels base64-encoded in the "config" key, with the generation sent as a
 * number counted from 0.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/demosaic.h"

#include <gtest/gtest.h>

#include <string>

namespace rest::test {
namespace {

using DeMosaicScriptedTest = ScriptedTest;
using DeMosaicTest = BoardTest;

TEST_F(DeMosaicScriptedTest, GenerationOneThresholdLeadsTheUnion)
{
    // The reply must be queued before the call, since configSet waits for an answer; "{}" gives it
    // nothing to read.
    reply("{}");
    DeMosaic::Config config{};
    config.v1.threshold = 4;
    config.v1.isBypass = false;
    DeMosaic().configSet(config, DeMosaic::V1);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::DeMosaic::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001302);
    EXPECT_EQ(jQuery["generation"].asInt(), 0);
    const std::string text = jQuery["config"].asString();
    // 124 bytes are 41 full groups of three plus one byte left over, so the text is 42 groups of
    // four characters, 168 in all, ending in two padding signs.
    EXPECT_EQ(text.size(), 168u);
    EXPECT_EQ(text.substr(166), "==");
    const std::string bytes = bytesOf(text);
    ASSERT_EQ(bytes.size(), 124u);
    // Threshold 4 lands in byte 0 and isBypass false as 0 in byte 1.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));
}

TEST(DeMosaicRecord, GenerationTwoStagesLieAtTheirOffsets)
{
    DeMosaic::Config config{};
    DeMosaic::Config::V2& v2 = config.v2;
    v2.threshold = 4;
    v2.isBypass = true;
    v2.interplationDirectionThreshold.max = 0x0102;
    v2.deMoire.isEnable = true;
    v2.deMoire.threshold.t1 = 0x33;
    v2.deMoire.edge.t1 = 0x0405;
    v2.sharpen.isEnable = true;
    v2.sharpen.threshold.t1 = 0x0607;
    v2.sharpen.ratio.r1 = 0x0809;
    v2.sharpenLine.strength = 0x0A0B;
    v2.sharpenFilter._11 = 0x0C;
    v2.dePurple.cbCrMode = DeMosaic::Config::V2::DePurple::RedBlue;
    v2.dePurple.threshold = 0x0D;
    v2.skin.yThreshold.min2047 = 2047;
    v2.cac.isEnable = true;
    v2.cac.c.blue = 0x0E0F;
    v2.cac.y.f = 0x11;
    v2.denoiseStrength = 16;
    v2.sharpenSize = 3;

    board_sim::Bytes expected(124);
    // Only the fields set above are written here; every other byte must stay zero because config
    // was value-initialised with {}.
    expected.u8(0, 4).u8(1, 1).u16(4, 0x0102).u8(6, 1).u8(15, 0x33).u16(22, 0x0405);
    expected.u8(24, 1).u16(40, 0x0607).u16(46, 0x0809).u16(54, 0x0A0B).u8(64, 0x0C);
    // The enumerator RedBlue is expected as the 32-bit value 3 at offset 76, and min2047 at its
    // limit of 2047 as 16 bits at 96.
    expected.u32(76, 3).u8(81, 0x0D).u16(96, 2047).u8(98, 1).u16(114, 0x0E0F).u8(119, 0x11);
    expected.u8(120, 16).u8(121, 3);
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());
}

TEST_F(DeMosaicScriptedTest, ResetCarriesItsGeneration)
{
    reply("{}");
    DeMosaic().reset(DeMosaic::V2);
    Json::Value expected;
    expected["function"] = "rest::DeMosaic::reset(...)";
    expected["id"] = 4001305;
    // V2 is sent as generation 1, one below its name.
    expected["generation"] = 1;
    EXPECT_EQ(lastRequest(), expected);
}

TEST_F(DeMosaicTest, GenerationTwoReadsBackWhatWasSet)
{
    DeMosaic::Config config{};
    DeMosaic().configGet(config, DeMosaic::V2);
    // The copy kept next is what a reset must bring back.
    EXPECT_EQ(config.v2.threshold, 4);  // the board's interpolation threshold
    const DeMosaic::Config original = config;

    config.v2.sharpen.isEnable = true;
    config.v2.sharpen.factor.white = 300;
    config.v2.skin.crThreshold.max2047 = 1500;
    config.v2.cac.count.h = 17;
    DeMosaic().configSet(config, DeMosaic::V2);
    DeMosaic::Config read{};
    DeMosaic().configGet(read, DeMosaic::V2);
    // Compared as raw records, so every field, changed or not, must come back unchanged.
    EXPECT_EQ(bytesOfRecord(read), bytesOfRecord(config));

    DeMosaic().reset(DeMosaic::V2);
    DeMosaic::Config afterReset{};
    DeMosaic().configGet(afterReset, DeMosaic::V2);
    EXPECT_EQ(bytesOfRecord(afterReset), bytesOfRecord(original)) << "the board's own record again";
}

}  // namespace
}  // namespace rest::test
