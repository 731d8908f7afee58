/*
 * Checks the byte layout of the RGB-IR and SIMP configuration records as they travel to the
 * simulated board, and that reading them back gives the same bytes. Each set call sends the record
 * as Base64 text under "config"; lastBytes decodes it for comparison with an expected buffer, and
 * a later configGet must return those bytes. SIMP sends its file name beside the record in
 * "file.name", and a reply's file name replaces the local one even when the record in that reply
 * is refused.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/rgbir.h"
#include "rest/simp.h"

#include <gtest/gtest.h>

#include <string>

namespace rest::test {
namespace {

using RgbirTest = BoardTest;

// Rgbir::Config is 216 bytes; enumerations go out as their integer values, 3, 15 and 1 here, and
// BOOL_TRUE as 1.
TEST_F(RgbirTest, ConfigGoldenBytesAndRoundTrip)
{
    Rgbir::Config config{};
    config.enable = BOOL_TRUE;
    config.part2Enable = BOOL_TRUE;
    config.dmscThreshold = 5;
    config.stageSelect = 2;
    config.outRgbBpt = FOTRIX_RGBIR_OUT_BPT_BGGR;
    config.rgbirBpt = FOTRIX_RGBIR_BPT_RIRGB;
    config.filtMode = FOTRIX_RGBIR_GREEN_FILT_DYNAMIC;
    config.filtEnable = BOOL_TRUE;
    config.irSigmas = 1.5;
    config.ir_threshold = 1000;
    config.l_threshold = 4000;
    config.bls_r = 60;
    config.bls_ir = 63;
    config.gain_r = 1.25;
    config.gain_ir = 0.5;
    for (int i = 0; i < 12; ++i) {
        config.cc_mtx[i] = 0.125 * i;
    }
    config.width = 1280;
    config.height = 720;
    config.dpccTh[3] = 99;
    config.dpccMidTh[0] = 33;
    Rgbir().configSet(config);

    board_sim::Bytes expected(216);
    // Every byte not written into the expected buffer, such as 58 to 61, must be zero in the sent
    // record.
    expected.i32(0, 1).i32(12, 1).u8(20, 5).u8(21, 2).i32(24, 3).i32(28, 15).i32(32, 1).i32(36, 1);
    expected.f64(40, 1.5).u32(48, 1000).u32(52, 4000).u16(56, 60).u16(62, 63).f64(64, 1.25).f64(88, 0.5);
    for (size_t i = 0; i < 12; ++i) {
        expected.f64(96 + 8 * i, 0.125 * static_cast<double>(i));
    }
    expected.u16(192, 1280).u16(194, 720).u16(202, 99).u16(204, 33);
    const std::string text = lastRequest()["config"].asString();
    // 216 bytes are exactly 72 groups of three, so the text is 288 characters with no '=' padding.
    EXPECT_EQ(text.size(), 288u);
    EXPECT_EQ(text.find('='), std::string::npos);
    EXPECT_EQ(lastBytes("config"), expected.bytes());
    // Bytes 128 to 135 hold cc_mtx[4] = 0.125·4 = 0.5 as a little-endian IEEE double, whose top
    // two bytes are E0 3F.
    EXPECT_EQ(board_sim::Bytes::fromBase64(text).bytes().substr(128, 8), std::string("\0\0\0\0\0\0\xE0\x3F", 8));

    Rgbir::Config back{};
    Rgbir().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected.bytes());
}

using SimpTest = BoardTest;

// The 24-byte record carries the mode as an int32 at 0 and the overlay offsets at 4 and 8, the
// rest zero; the file name travels outside it.
TEST_F(SimpTest, OverlayGoldenBytesAndFileName)
{
    Simp::Config config;
    config.fileName = "logo.pgm";
    config.config.Mode = FOTRIX_SIMP_MODE_OVERLAY;
    config.config.SimpModeConfig.Overlay.OffsetX = 100;
    config.config.SimpModeConfig.Overlay.OffsetY = 50;
    Simp().configSet(config);

    EXPECT_EQ(lastRequest()["file.name"], Json::Value("logo.pgm"));
    const std::string text = lastRequest()["config"].asString();
    // 24 bytes are 8 groups of three, so 32 characters with no padding.
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find('='), std::string::npos);
    const std::string expected("\x01\0\0\0\x64\0\0\0\x32\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
    EXPECT_EQ(lastBytes("config"), expected);

    Simp::Config back;
    Simp().configGet(back);
    EXPECT_EQ(back.fileName, "logo.pgm");
    EXPECT_EQ(bytesOfRecord(back.config), expected);
}

// A default Simp::Config is 24 zero bytes; the three key-colour bytes sit at 4 to 6, right after
// the 4-byte mode, with byte 7 zero, and an unset file name goes as the empty string.
TEST_F(SimpTest, KeyColourLiesRightAfterTheMode)
{
    Simp::Config config;
    EXPECT_EQ(bytesOfRecord(config.config), std::string(24, '\0'));
    config.config.Mode = FOTRIX_SIMP_MODE_KEYCOLORING;
    config.config.SimpModeConfig.KeyColoring = {16, 128, 128};
    Simp().configSet(config);
    EXPECT_EQ(lastRequest()["file.name"], Json::Value(""));
    EXPECT_EQ(lastBytes("config").substr(0, 8), std::string("\x02\0\0\0\x10\x80\x80\0", 8));
}

TEST(SimpRecord, NewConfigurationIsAllZeroPaddingIncluded)
{
    // Built over storage that holds something else, as a configuration on
    // the stack would be: the 4 padding bytes before the pointer slot go to
    // the board too.
    builtOverFill<Simp::Config>(0x5A, [](const Simp::Config& built) {
        // Any byte the constructor skipped would still hold 0x5A.
        EXPECT_EQ(bytesOfRecord(built.config), std::string(24, '\0'));
        EXPECT_EQ(built.fileName, "");
    });
}

// The reply carries a 23-byte record, one short, plus a file.name member inserted right after its
// opening brace.
TEST_F(ScriptedTest, SimpConfigGetReplacesTheFileNameBeforeTheSizeCheck)
{
    reply(recordReply("config", std::string(23, '\x11')).insert(1, R"("file.name":"new.pgm",)"));
    Simp::Config config;
    config.fileName = "old.pgm";
    patternFill(config.config);
    // The size error leaves the record's pattern in place, while file.name has already been taken
    // from the reply.
    expectSizeError([&] { Simp().configGet(config); });
    EXPECT_EQ(config.fileName, "new.pgm");
    EXPECT_TRUE(isPattern(config.config));

    reply(recordReply("config", std::string(24, '\x11')));
    Simp().configGet(config);
    // A reply without file.name empties the local name instead of keeping it.
    EXPECT_EQ(config.fileName, "");
    EXPECT_EQ(bytesOfRecord(config.config), std::string(24, '\x11'));
}

}  // namespace
}  // namespace rest::test
