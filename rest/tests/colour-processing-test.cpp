/*
 * Tests of the Bls, Cproc and Ie request classes. Bls sends each black level under its own JSON
 * key, while Cproc and Ie send their whole record as Base64 text under "config". The golden-byte
 * tests pin that record's layout with board_sim::Bytes or a literal byte string and compare it
 * through lastBytes and bytesOfRecord. Each set is followed by a get, which checks that the
 * board's stored copy comes back byte for byte.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/bls.h"
#include "rest/cproc.h"
#include "rest/ie.h"

#include <gtest/gtest.h>

namespace rest::test {
namespace {

using BlsTest = BoardTest;

TEST_F(BlsTest, ConfigSetSendsEachLevelUnderItsOwnKey)
{
    Bls::Config config{};
    // Distinct values above 255 show that each level is sent whole and under its own key.
    config.red = 256;
    config.greenB = 257;
    config.greenR = 258;
    config.blue = 259;
    Bls().configSet(config);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Bls::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4000602);
    EXPECT_EQ(jQuery["red"].asInt(), 256);
    EXPECT_EQ(jQuery["green.b"].asInt(), 257);
    EXPECT_EQ(jQuery["green.r"].asInt(), 258);
    EXPECT_EQ(jQuery["blue"].asInt(), 259);

    Bls::Config back{};
    Bls().configGet(back);
    EXPECT_EQ(back.red, 256);
    EXPECT_EQ(back.greenB, 257);
    EXPECT_EQ(back.greenR, 258);
    EXPECT_EQ(back.blue, 259);

    // The ends of the 16-bit range, in declaration order: red, greenB, greenR, blue.
    config = {65535, 0, 1, 65534};
    Bls().configSet(config);
    EXPECT_EQ(lastRequest()["red"].asInt(), 65535);
    Bls().configGet(back);
    // Comparing the whole record catches any field the single checks above would miss.
    EXPECT_EQ(bytesOfRecord(back), bytesOfRecord(config));
}

TEST_F(ScriptedTest, BlsConfigGetKeepsTheLow16BitsOfEachLevel)
{
    // 70000 − 65536 = 4464; blue is absent and reads as 0.
    reply(R"({"error":0,"red":70000,"green.r":300,"green.b":301})");
    Bls::Config config{1, 2, 3, 4};
    Bls().configGet(config);
    EXPECT_EQ(config.red, 4464);
    EXPECT_EQ(config.greenR, 300);
    EXPECT_EQ(config.greenB, 301);
    EXPECT_EQ(config.blue, 0);
}

TEST_F(ScriptedTest, BlsLevelThatIsNoNumberRaisesAfterTheLevelsBeforeIt)
{
    // green.r is text, so the read raises after red is stored, and greenR, greenB and blue keep
    // their old values 3, 2 and 4.
    reply(R"({"error":0,"red":10,"green.r":"high","green.b":12,"blue":13})");
    Bls::Config config{1, 2, 3, 4};
    EXPECT_THROW(Bls().configGet(config), std::exception);
    EXPECT_EQ(config.red, 10);
    EXPECT_EQ(config.greenR, 3);
    EXPECT_EQ(config.greenB, 2);
    EXPECT_EQ(config.blue, 4);
}

using CprocTest = BoardTest;

TEST_F(CprocTest, ConfigGoldenBytesWithNegativeBrightness)
{
    Cproc::Config config{};
    config.config.ChromaOut = VISTREL_CPROC_CHROM_RANGE_OUT_BT601;
    config.config.LumaOut = VISTREL_CPROC_LUM_RANGE_OUT_FULL_RANGE;
    config.config.LumaIn = VISTREL_CPROC_LUM_RANGE_IN_BT601;
    config.config.contrast = 1.25f;
    config.config.brightness = -5;
    config.config.saturation = 0.75f;
    config.config.hue = -10.0f;
    Cproc().configSet(config);

    // 28 record bytes encode to 40 Base64 characters: 9 full groups plus one byte, padded with
    // "==".
    const std::string text = lastRequest()["config"].asString();
    EXPECT_EQ(text.size(), 40u);
    EXPECT_EQ(text.substr(38), "==");
    board_sim::Bytes expected(28);
    // brightness is a single signed byte at offset 16, so −5 appears as 0xFB, and bytes 17 to 19
    // stay zero.
    expected.i32(0, 1).i32(4, 2).i32(8, 1).f32(12, 1.25f).u8(16, 0xFB).f32(20, 0.75f).f32(24, -10.0f);
    EXPECT_EQ(lastBytes("config"), expected.bytes());

    Cproc::Config back{};
    Cproc().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected.bytes());
    EXPECT_EQ(back.config.brightness, -5);
}

TEST_F(CprocTest, BoardStartsNeutralOverTheFullRanges)
{
    Cproc::Config config{};
    Cproc().configGet(config);
    // On the simulated board, every range starts at full range, with contrast and saturation 1 and
    // brightness 0.
    EXPECT_EQ(config.config.ChromaOut, VISTREL_CPROC_CHROM_RANGE_OUT_FULL_RANGE);
    EXPECT_EQ(config.config.LumaOut, VISTREL_CPROC_LUM_RANGE_OUT_FULL_RANGE);
    EXPECT_EQ(config.config.LumaIn, VISTREL_CPROC_LUM_RANGE_IN_FULL_RANGE);
    EXPECT_EQ(config.config.contrast, 1.0f);
    EXPECT_EQ(config.config.saturation, 1.0f);
    EXPECT_EQ(config.config.brightness, 0);
}

using IeTest = BoardTest;

TEST_F(IeTest, ColourSelectionGoldenBytes)
{
    Ie::Config config{};
    config.config.mode = VISTREL_IE_MODE_COLOR;
    config.config.range = VISTREL_IE_RANGE_BT601;
    config.config.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_RG;
    config.config.ModeConfig.ColorSelection.col_threshold = 20;
    Ie().configSet(config);

    const std::string text = lastRequest()["config"].asString();
    // 20 bytes encode to 28 characters: 6 full groups plus two bytes, so only one '=' closes the
    // text and text[26] is not a pad.
    EXPECT_EQ(text.size(), 28u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_NE(text[26], '=');
    const std::string expected("\x04\0\0\0\x01\0\0\0\x07\0\0\0\x14\0\0\0\0\0\0\0", 20);
    EXPECT_EQ(lastBytes("config"), expected);

    Ie::Config back{};
    Ie().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected);
}

TEST(IeRecords, EffectParametersLieWhereTheBoardReadsThem)
{
    // Builds the raw record directly, without a request. Mode and range are 32-bit values at bytes
    // 0 and 4, and the effect's parameters follow from byte 8.
    VistrelIeConfig_t config{};
    config.mode = VISTREL_IE_MODE_SHARPEN;
    config.range = VISTREL_IE_RANGE_FULL_RANGE;
    config.ModeConfig.Sharpen.factor = 3;
    config.ModeConfig.Sharpen.threshold = 4;
    for (int i = 0; i < 9; ++i) {
        config.ModeConfig.Sharpen.coeff[i] = static_cast<int8_t>(i - 4);
    }
    board_sim::Bytes expected(20);
    expected.i32(0, 7).i32(4, 2).u8(8, 3).u8(9, 4);
    for (size_t i = 0; i < 9; ++i) {
        // Coefficients −4 to 4 are stored as single bytes from offset 10.
        expected.u8(10 + i, static_cast<uint8_t>(static_cast<int>(i) - 4));
    }
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());

    VistrelIeConfig_t sepia{};
    sepia.mode = VISTREL_IE_MODE_SEPIA;
    sepia.ModeConfig.Sepia.TintCb = 0x70;
    sepia.ModeConfig.Sepia.TintCr = 0x90;
    // Sepia's two tint bytes occupy offsets 8 and 9, the same offsets as sharpen's factor and
    // threshold.
    EXPECT_EQ(bytesOfRecord(sepia), board_sim::Bytes(20).i32(0, 3).u8(8, 0x70).u8(9, 0x90).bytes());
}

}  // namespace
}  // namespace rest::test
