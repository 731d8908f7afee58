/*
 * Checks, byte for byte, how the records sent to and read from the board lie in memory, against
 * offsets written out with board_sim::Bytes, and how long their Base64 text comes out. Each golden
 * test either compares bytesOfRecord of a filled record with an expected buffer of the record's
 * size, or encodes that buffer and decodes it into a record with t_common::Base64. The comparisons
 * cover the whole record, so any gap between fields must match the expected buffer too. Defaults
 * set by constructors are checked the same way.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "base64.h"
#include "board-sim/bytes.h"
#include "rest/dewarp.h"
#include "rest/image.h"
#include "rest/roi.h"
#include "rest/sensor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace rest::test {
namespace {

// Bool is read from a raw byte, so any byte other than 0 must count as true, and `!` must agree
// with the bool conversion.
TEST(Records, FlagReadsAnyNonZeroByteAsTrue)
{
    for (const int byte : {0, 1, 2, 0x7F, 0x80, 0xFF}) {
        Bool flag{};
        const unsigned char raw = static_cast<unsigned char>(byte);
        // Copies the byte in directly instead of assigning, the way a decoded record sets it.
        std::memcpy(&flag, &raw, 1);
        EXPECT_EQ(static_cast<bool>(flag), byte != 0) << byte;
        EXPECT_EQ(!flag, byte == 0) << byte;
    }
    // A value-initialised Bool is false, and assigning true stores exactly the byte 1, which is
    // what goes to the board.
    Bool flag{};
    EXPECT_FALSE(flag);
    flag = true;
    unsigned char raw = 0;
    std::memcpy(&raw, &flag, 1);
    EXPECT_EQ(raw, 1);
}

// Sensor::Config is 44 bytes: int32 at 0 and 4, the test-pattern flag at 8 with offsets 9 to 11
// unused, three pairs of floats from 12 to 35, then height at 36 and width at 40.
TEST(Records, SensorConfigGoldenBytes)
{
    Sensor::Config config{};
    config.bayerPattern = Sensor::Config::Grbg;
    config.framesPerSecond = 25;
    config.isTestPattern = true;
    config._long = {2.0f, 0.5f};
    config._short = {1.0f, 0.25f};
    config.veryShort = {4.0f, 0.125f};
    config.resolution.height = 480;
    config.resolution.width = 640;

    board_sim::Bytes expected(44);
    // Grbg goes out as 2; offsets 9 to 11 stay zero in the expected buffer.
    expected.i32(0, 2).i32(4, 25).u8(8, 1);
    expected.f32(12, 2.0f).f32(16, 0.5f).f32(20, 1.0f).f32(24, 0.25f).f32(28, 4.0f).f32(32, 0.125f);
    expected.u32(36, 480).u32(40, 640);
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());
    // Padded Base64 of 44 bytes is 15 groups of three, the last one short, so 60 characters.
    EXPECT_EQ(t_common::Base64::encode(config).size(), 60u);
}

// Sensor::Status is 68 bytes: a 30-byte driver name, the connected flag at 30, gain max, min and
// step from 32, three integration-time floats from 44 with max first, the resolution index at 56,
// then height and width at 60 and 64.
TEST(Records, SensorStatusDecodesFromGoldenBytes)
{
    board_sim::Bytes bytes(68);
    bytes.text(0, 30, "sensor-a").u8(30, 2);
    bytes.f32(32, 16.0f).f32(36, 1.0f).f32(40, 0.5f);
    bytes.f32(44, 0.04f).f32(48, 0.001f).f32(52, 0.001f);
    bytes.i32(56, 1).u32(60, 720).u32(64, 1280);
    const std::string text = bytes.base64();
    // 68 bytes make 23 Base64 groups, so 92 characters.
    EXPECT_EQ(text.size(), 92u);

    Sensor::Status status{};
    t_common::Base64::decode(text, status);
    EXPECT_STREQ(status.driverName, "sensor-a");
    EXPECT_TRUE(status.isConnected);  // the byte 2
    EXPECT_EQ(status.gain.max, 16.0f);
    EXPECT_EQ(status.gain.min, 1.0f);
    EXPECT_EQ(status.gain.step, 0.5f);
    EXPECT_EQ(status.integrationTime.max, 0.04f);
    EXPECT_EQ(status.resolutionCollection.index, 1);
    EXPECT_EQ(status.resolutionCollection.resolution.height, 720u);
    EXPECT_EQ(status.resolutionCollection.resolution.width, 1280u);
}

// Decoding does no range check on enumerations: 17, which is none of the Bayer patterns, comes
// through unchanged.
TEST(Records, EnumerationOutsideItsValuesIsKeptAsIs)
{
    board_sim::Bytes bytes(44);
    bytes.i32(0, 17).u32(36, 1).u32(40, 1);
    Sensor::Config config{};
    t_common::Base64::decode(bytes.base64(), config);
    EXPECT_EQ(static_cast<int32_t>(config.bayerPattern), 17);
}

// Roi::Config is a uint32 window count and 16 windows of 20 bytes, four uint32 and a float weight,
// 324 bytes in all; every window is carried even with windowNum at 2.
TEST(Records, RoiGoldenBytesCarryAllSixteenWindows)
{
    Roi::Config config{};
    config.windowNum = 2;
    for (uint32_t i = 0; i < 16; ++i) {
        config.roi[i] = {i, 2 * i, 100 + i, 50 + i, 0.5f * static_cast<float>(i)};
    }
    board_sim::Bytes expected(324);
    expected.u32(0, 2);
    for (uint32_t i = 0; i < 16; ++i) {
        // Window i starts at 4 + 20·i, so window 3 starts at 64 and the last at 304.
        const size_t at = 4 + 20 * i;
        expected.u32(at, i).u32(at + 4, 2 * i).u32(at + 8, 100 + i).u32(at + 12, 50 + i);
        expected.f32(at + 16, 0.5f * static_cast<float>(i));
    }
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());
    // 324 bytes are exactly 108 groups of three, so 432 characters with no padding.
    EXPECT_EQ(t_common::Base64::encode(config).size(), 432u);
}

// The default constructor must produce exactly these 712 bytes; every offset not written here is
// expected to be zero.
TEST(Records, DewarpDefaults)
{
    const Dewarp::Config config;
    board_sim::Bytes expected(712);
    expected.u32(0, 1920).u32(4, 1080).u32(8, 0).u32(12, 1);    // input_res[0]
    expected.u32(32, 1920).u32(36, 1080).u32(40, 0).u32(44, 1);  // output_res[0]
    // Offset 107 stays zero ahead of five uint32 at 108 to 127.
    expected.u8(104, 0).u8(105, 128).u8(106, 128);               // boundary_pixel
    // split_vertical_line_down is one of the three 716 values and dewarp_type is the 8 at 124, as
    // the checks at the end confirm.
    expected.u32(108, 4096).u32(112, 716).u32(116, 716).u32(120, 716).u32(124, 8);
    const double cameraMatrix[9] = {655.1607440459469, 0, 964.2059905362306, 0, 655.5240667686895,
                                    532.0360131719291, 0, 0, 1};
    const double distortion[8] = {-0.022095698671518085, 0.0038543889520066955, -0.005906035597013287,
                                  0.001900736217850351, 0, 0, 0, 0};
    // Two maps of 224 bytes at 264 and 488: an index and a zero uint32, a 3x3 camera matrix of
    // doubles at +8, a 3x3 identity at +80 (i % 4 == 0 picks 0, 4 and 8, its diagonal), eight
    // distortion doubles at +152 and a zero uint64 at +216; 488 + 224 ends the record at 712.
    for (uint32_t map = 0; map < 2; ++map) {
        const size_t at = 264 + 224 * map;
        expected.u32(at, map).u32(at + 4, 0);
        for (size_t i = 0; i < 9; ++i) {
            expected.f64(at + 8 + 8 * i, cameraMatrix[i]);
            expected.f64(at + 80 + 8 * i, i % 4 == 0 ? 1.0 : 0.0);
        }
        for (size_t i = 0; i < 8; ++i) {
            expected.f64(at + 152 + 8 * i, distortion[i]);
        }
        expected.u64(at + 216, 0);
    }
    EXPECT_EQ(bytesOfRecord(config), expected.bytes());
    // 712 bytes make 238 groups, the last one short, so 952 characters.
    EXPECT_EQ(t_common::Base64::encode(config).size(), 952u);
    EXPECT_EQ(config.params.input_res[0].width, 1920u);
    EXPECT_EQ(config.params.output_res[0].height, 1080u);
    EXPECT_EQ(config.params.split_vertical_line_down, 716u);
    EXPECT_EQ(config.params.dewarp_type, 8u);
}

// Each flag is a one-byte bool at a fixed offset: hflip at 128, bypass at 130 with 129 left zero,
// scaler_enableResizeOutput[2] at 210 and mi_settings[1].enable 16 bytes past 212.
TEST(Records, DewarpFlagsSitAtTheirOffsets)
{
    Dewarp::Config config;
    config.params.hflip = true;
    config.params.bypass = true;
    config.params.scaler_enableResizeOutput[2] = true;
    config.params.mi_settings[1].enable = true;
    const std::string bytes = bytesOfRecord(config);
    EXPECT_EQ(bytes[128], 1);
    EXPECT_EQ(bytes[129], 0);
    EXPECT_EQ(bytes[130], 1);
    EXPECT_EQ(bytes[210], 1);
    EXPECT_EQ(bytes[212 + 16], 1);
}

// PicBufMetaData_t is 160 bytes: type, layout and align at 0 to 11, a 64-bit timestamp at 16,
// buf_id from 32 and Data from 64, filled here in the raw layout.
TEST(Records, PictureBufferDescriptionDecodesFromGoldenBytes)
{
    board_sim::Bytes bytes(160);
    bytes.i32(0, PIC_BUF_TYPE_RAW10).i32(4, PIC_BUF_LAYOUT_BAYER_GRGRBGBG).u32(8, 16);
    // The value at 24 only fills that slot; no check reads it back.
    bytes.u64(16, 123456789).u64(24, 0xDEADBEEF);
    // buff_size at 36 is 640·480·2 = 614400; buf_id's height sits at 44 and ipl_address at 56.
    bytes.u32(32, 0x1000).u32(36, 640 * 480 * 2).i32(40, 640).i32(44, 480).i32(48, 18).u64(56, 0x2000);
    bytes.u64(64, 0x3000).u32(72, 0x3000).u32(76, 640).u32(80, 1280).u32(84, 480).u8(88, 1);
    const std::string text = bytes.base64();
    // 160 bytes make 54 groups, the last one short, so 216 characters.
    EXPECT_EQ(text.size(), 216u);

    PicBufMetaData_t metaData{};
    t_common::Base64::decode(text, metaData);
    EXPECT_EQ(metaData.Type, PIC_BUF_TYPE_RAW10);
    EXPECT_EQ(metaData.Layout, PIC_BUF_LAYOUT_BAYER_GRGRBGBG);
    EXPECT_EQ(metaData.Align, 16u);
    EXPECT_EQ(metaData.TimeStampUs, 123456789);
    EXPECT_EQ(metaData.buf_id.buff_size, 640u * 480u * 2u);
    EXPECT_EQ(metaData.buf_id.height, 480);
    EXPECT_EQ(metaData.buf_id.ipl_address, 0x2000u);
    EXPECT_EQ(metaData.Data.raw.BaseAddress, 0x3000u);
    EXPECT_EQ(metaData.Data.raw.PicWidthPixel, 640u);
    EXPECT_EQ(metaData.Data.raw.PicWidthBytes, 1280u);
    EXPECT_EQ(metaData.Data.raw.PicHeightPixel, 480u);
    EXPECT_EQ(metaData.Data.raw.PixelDataAlignMode, 1);
    // The YCbCr view of Data reads the same bytes as the raw view, so its Y width is the 640
    // written at 76.
    EXPECT_EQ(metaData.Data.YCbCr.semiplanar.Y.PicWidthPixel, 640u);
}

// The default constructor must clear isLsb and mark the buffer type invalid.
TEST(Records, ImageConfigStartsWithLsbOff)
{
    const Image::Config config;
    EXPECT_FALSE(config.isLsb);
    EXPECT_EQ(config.metaData.Type, PIC_BUF_TYPE_INVALID);
}

}  // namespace
}  // namespace rest::test
