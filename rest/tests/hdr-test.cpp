/*
 * Checks how Hdr packs its per-generation configuration union into the 376-byte record it sends to
 * the board, and how it reads that record back. Scripted tests give a canned JSON reply and then
 * inspect the last request: the function name, the id, the number each generation enumerator
 * becomes, and the base64 record, whose bytes are compared at fixed offsets. Record tests check
 * offsets without sending anything. A status built over junk storage must start in two-frame mode
 * and keep it through reads. The board-backed test writes every generation, reads each one back
 * and checks that reset restores the starting configuration.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/hdr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace rest::test {
namespace {

using HdrScriptedTest = ScriptedTest;
using HdrTest = BoardTest;

TEST_F(HdrScriptedTest, GenerationOneRatioAndBitsLeadTheUnion)
{
    // An empty reply is enough because configSet reads nothing back.
    reply("{}");
    Hdr::Config config{};
    config.v1.exposureRatio = 16;
    config.v1.extensionBit = 2;
    Hdr().configSet(config, Hdr::V1);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Hdr::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4002302);
    EXPECT_EQ(jQuery["generation"].asInt(), 0);
    const std::string text = jQuery["config"].asString();
    // 376 bytes are 125 full three-byte groups plus one lone byte, so base64 needs 126 groups of
    // four characters, 504 in all, and the last group ends in two padding signs.
    EXPECT_EQ(text.size(), 504u);
    EXPECT_EQ(text.substr(502), "==");
    const std::string bytes = bytesOf(text);
    ASSERT_EQ(bytes.size(), 376u);
    // Generation one fills only the first 8 bytes: the ratio 16 as a little-endian float, then the
    // extension bit 2 as a 32-bit value. The rest of the union stays zero because config was
    // value-initialised.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x00\x80\x41\x02\x00\x00\x00", 8));
    EXPECT_EQ(bytes.substr(8), std::string(368, '\0'));
}

TEST_F(HdrScriptedTest, GenerationTwoLiteIsSentAsThree)
{
    reply("{}");
    Hdr::Config config{};
    config.v2_lite.bypass_select = 1;
    config.v2_lite.dgain_enable = true;
    config.v2_lite.dgain[3][3] = 2.0f;
    config.v2_lite.stitching_mode = 1;
    config.v2_lite.extend_bit[1] = 4.0f;
    Hdr().configSet(config, Hdr::V2_LITE);

    const Json::Value jQuery = lastRequest();
    // The lite variant goes out as generation 3, where V1 went as 0 above.
    EXPECT_EQ(jQuery["generation"].asInt(), 3);
    EXPECT_EQ(jQuery["config"].asString().size(), 504u);
    board_sim::Bytes expected(376);
    // Lite layout: bypass_select is at 0 and dgain_enable at 20. The 4×4 float dgain starts at 24,
    // so [3][3] is element 15, at 84. stitching_mode is a 32-bit value at 100, and extend_bit
    // starts at 164, with [1] at 168.
    expected.u8(0, 1).u8(20, 1).f32(24 + 4 * 15, 2.0f).u32(100, 1).f32(168, 4.0f);
    EXPECT_EQ(bytesOf(jQuery["config"].asString()), expected.bytes());
}

TEST(HdrRecord, GenerationOneTwoAndTwoLieAtTheirOffsets)
{
    Hdr::Config config{};
    config.v1_2.mode = Hdr::Config::V1_2::LongShortVeryShort;
    config.v1_2.parameters[1].exposureRatio = 4.0f;
    config.v1_2.parameters[1].extensionBit = 3;
    config.v1_2.parameters[1].trans.begin = 0.5;
    config.v1_2.parameters[1].trans.end = 0.75;
    board_sim::Bytes expected(376);
    // The mode is a 32-bit integer at 0. parameters[1] puts its ratio at 32, its extension bit at
    // 36 and the two doubles of trans at 40 and 48.
    expected.i32(0, 1).f32(32, 4.0f).i32(36, 3).f64(40, 0.5).f64(48, 0.75);
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());

    Hdr::Config v2{};
    v2.v2.base_frame = 1;
    v2.v2.bls_very_short[3] = 0x40;
    v2.v2.dpf.dpf_enable = true;
    v2.v2.dpf.noise_curve[16] = 7;
    v2.v2.deghost.motion_enable[1] = true;
    v2.v2.deghost.dark_upper_threshold_lsvs[3] = 9;
    board_sim::Bytes expected2(376);
    // In generation two's layout, noise_curve holds 4-byte values from 152, so [16] lies at 216.
    // motion_enable[1] is the byte at 221, and dark_upper_threshold_lsvs[3] is at 368.
    expected2.u8(8, 1).u32(116, 0x40).u8(120, 1).u32(152 + 64, 7).u8(221, 1).u32(368, 9);
    EXPECT_EQ(bytesOfRecord(v2), expected2.bytes());
}

TEST_F(HdrScriptedTest, ResetSendsOnlyItsGeneration)
{
    reply("{}");
    Hdr().reset(Hdr::V2);
    Json::Value expected;
    expected["function"] = "rest::Hdr::reset(...)";
    expected["id"] = 4002305;
    expected["generation"] = 2;
    // Comparing the whole request shows that no config or other key travels with reset.
    EXPECT_EQ(lastRequest(), expected);
}

// The only way the mode can read _2Dol over 0x5A-filled storage is for the Status constructor to
// set it.
TEST(HdrRecord, NewStatusIsTwoFrameMode)
{
    // Built over storage that holds something else, as a status on the stack
    // of a page would be.
    builtOverFill<Hdr::Status>(
        0x5A, [](const Hdr::Status& built) { EXPECT_EQ(built.v1_2.mode, Hdr::Status::V1_2::_2Dol); });
}

TEST_F(HdrScriptedTest, NewStatusStaysTwoFrameModeWhenTheBoardNamesNoMode)
{
    reply("{}");
    // Default-initialised, so the two-frame mode comes from the constructor. An empty reply
    // neither raises nor overwrites it.
    Hdr::Status status;
    Hdr().statusGet(status, Hdr::V1_2);
    EXPECT_EQ(status.v1_2.mode, Hdr::Status::V1_2::_2Dol);
}

TEST_F(HdrScriptedTest, StatusKeepsWhatTheCallerPutIn)
{
    // The board reports the sensor's frame mode under no key of its own, so
    // the status stays as the page prepared it.
    reply(R"({"mode": 1, "status": "AQAAAA=="})");
    Hdr::Status status{};
    Hdr().statusGet(status, Hdr::V1_2);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Hdr::statusGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002306);
    EXPECT_EQ(lastRequest()["generation"].asInt(), 1);
    EXPECT_EQ(status.v1_2.mode, Hdr::Status::V1_2::_2Dol);

    reply(R"({"error": 1, "message": "no sensor"})");
    status.v1_2.mode = Hdr::Status::V1_2::_3Dol;
    // A board error raises before anything is written, so the _3Dol the caller set survives.
    EXPECT_THROW(Hdr().statusGet(status, Hdr::V1_2), std::logic_error);
    EXPECT_EQ(status.v1_2.mode, Hdr::Status::V1_2::_3Dol);
}

TEST_F(HdrTest, EveryGenerationReadsBackItsUnion)
{
    Hdr::Config initial{};
    Hdr().configGet(initial, Hdr::V1);
    EXPECT_EQ(initial.v1.exposureRatio, 16.0f);  // the board's long/short ratio

    for (const Hdr::Generation generation : {Hdr::V1, Hdr::V1_2, Hdr::V2, Hdr::V2_LITE}) {
        Hdr::Config config{};
        // Each round gets its own values, so a read that returns the previous round's union fails.
        // Writing through v2 and comparing whole records requires all 376 bytes to round-trip
        // under every generation.
        config.v2.bypass_select = static_cast<uint8_t>(generation + 1);
        config.v2.deghost.dark_lower_threshold_ls[0] = 1000 + generation;
        Hdr().configSet(config, generation);
        Hdr::Config read{};
        Hdr().configGet(read, generation);
        EXPECT_EQ(bytesOfRecord(read), bytesOfRecord(config)) << generation;
    }

    Hdr().reset(Hdr::V1);
    Hdr::Config afterReset{};
    Hdr().configGet(afterReset, Hdr::V1);
    // Resetting generation one must bring back the configuration the board started with.
    EXPECT_EQ(bytesOfRecord(afterReset), bytesOfRecord(initial));
}

}  // namespace
}  // namespace rest::test
