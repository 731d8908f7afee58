/*
 * Checks Gc's curve records byte by byte and how they travel to the board. The record cases build
 * Curve and Curve2 values, some over storage prefilled with 0x5A via builtOverFill, and compare
 * their bytes with board_sim::Bytes layouts. The scripted cases decode the base64 config that a
 * configSet posted, and the board case sets and reads back curves. The layout they rely on: a
 * Curve is 88 bytes, with gamma at 0, x scale at 8, padding at 12, mode at 16 and y at 20. A
 * Curve2 is 792 bytes, with pX at 20, x at 276 and y at 532, and the whole config union is 2376
 * bytes.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/gc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace rest::test {
namespace {

using GcScriptedTest = ScriptedTest;
using GcTest = BoardTest;

// The 17 points of a curve rising by 64.
const uint32_t* curvePoints()
{
    // The array is static so the returned pointer stays valid after the call; each call rewrites
    // the same values 0, 64, …, 1024.
    static uint32_t points[17];
    for (uint32_t i = 0; i < 17; ++i) {
        points[i] = 64 * i;
    }
    return points;
}

TEST(GcRecord, CurveModeLiesBehindTheWholeBase)
{
    // A constructor on the base would let the compiler put `mode` into the
    // base's tail padding (offset 12) without changing the size.
    Gc::Config::Curve curve{};
    // Value-initialised above, so every byte, padding included, starts at zero.
    curve.gamma = 1.0;
    curve.xScale = Gc::Config::CurveAbstract::Equidistant;
    curve.mode = Gc::Config::Curve::User;
    curve.y[0] = 0x11223344;
    const std::string bytes = bytesOfRecord(curve);
    ASSERT_EQ(bytes.size(), 88u);
    // Offset 12 is padding after the 4-byte x scale and must stay zero; a mode placed there would
    // fail this check.
    EXPECT_EQ(bytes.substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes.substr(16, 4), std::string("\x03\0\0\0", 4));
    // y begins at offset 20 and is stored little-endian.
    EXPECT_EQ(bytes.substr(20, 4), std::string("\x44\x33\x22\x11", 4));

    Gc::Config::Curve2 curve2{};
    curve2.mode = Gc::Config::Curve2::User;
    curve2.pX[0] = 6;
    curve2.x[1] = 64;
    curve2.y[63] = 1015;
    board_sim::Bytes expected(792);
    // pX[0] lies at 20, x[1] at 276 + 4 = 280, and y[63] at 532 + 252 = 784; the last four bytes,
    // up to 792, stay zero.
    expected.u32(16, 1).u32(20, 6).u32(276 + 4, 64).u32(532 + 4 * 63, 1015);
    EXPECT_EQ(bytesOfRecord(curve2), expected.bytes());
}

TEST(GcRecord, CurveConstructorsCopyThePoints)
{
    const Gc::Config::Curve curve(2.2, Gc::Config::CurveAbstract::Logarithmic, curvePoints());
    EXPECT_EQ(curve.gamma, 2.2);
    // The Logarithmic scale is stored as 0, while Equidistant is 1 in the layouts below.
    EXPECT_EQ(curve.xScale, 0);
    EXPECT_EQ(std::memcmp(curve.y, curvePoints(), sizeof curve.y), 0);
    EXPECT_EQ(curve.mode, Gc::Config::Curve::Standard);

    uint32_t pX[64];
    uint32_t x[64];
    uint32_t y[64];
    for (uint32_t i = 0; i < 64; ++i) {
        // Every pX entry is 6 except the last; y climbs from 0 to 1015 in integer steps, so y[63]
        // = 1015 × 63 / 63 = 1015.
        pX[i] = i < 63 ? 6 : 0;
        x[i] = 64 * i;
        y[i] = 1015 * i / 63;
    }
    const Gc::Config::Curve2 curve2(2.2, Gc::Config::CurveAbstract::Equidistant, pX, x, y);
    EXPECT_EQ(curve2.gamma, 2.2);
    EXPECT_EQ(curve2.xScale, Gc::Config::CurveAbstract::Equidistant);
    EXPECT_EQ(std::memcmp(curve2.pX, pX, sizeof pX), 0);
    EXPECT_EQ(std::memcmp(curve2.x, x, sizeof x), 0);
    EXPECT_EQ(std::memcmp(curve2.y, y, sizeof y), 0);
}

TEST(GcRecord, CurveConstructorsLeaveNoStrayBytes)
{
    // Built over storage that holds something else, as a curve on the stack
    // would be: the padding behind the x scale goes to the board too.
    board_sim::Bytes expected(88);
    // Gamma 2.2 at 0 and the Equidistant scale as 1 at 8; offsets 12 to 19, the padding and the
    // Standard mode, must be zero despite the 0x5A fill.
    expected.f64(0, 2.2).i32(8, 1);
    for (uint32_t i = 0; i < 17; ++i) {
        expected.u32(20 + 4 * i, 64 * i);
    }
    builtOverFill<Gc::Config::Curve>(
        0x5A, [&](const Gc::Config::Curve& built) { EXPECT_EQ(bytesOfRecord(built), expected.bytes()); }, 2.2,
        Gc::Config::CurveAbstract::Equidistant, curvePoints());

    uint32_t points[64];
    for (uint32_t i = 0; i < 64; ++i) {
        points[i] = i + 1;
    }
    board_sim::Bytes expected2(792);
    // Logarithmic is 0, so only the gamma and the three arrays are non-zero; the same points 1 to
    // 64 fill pX, x and y.
    expected2.f64(0, 1.0);
    for (uint32_t i = 0; i < 64; ++i) {
        expected2.u32(20 + 4 * i, i + 1).u32(276 + 4 * i, i + 1).u32(532 + 4 * i, i + 1);
    }
    builtOverFill<Gc::Config::Curve2>(
        0x5A, [&](const Gc::Config::Curve2& built) { EXPECT_EQ(bytesOfRecord(built), expected2.bytes()); }, 1.0,
        Gc::Config::CurveAbstract::Logarithmic, points, points, points);
}

TEST_F(GcScriptedTest, GenerationOneCurveTravelsInTheWholeUnion)
{
    reply("{}");
    Gc::Config config{};
    config.v1.curve = Gc::Config::Curve(2.2, Gc::Config::CurveAbstract::Equidistant, curvePoints());
    // Generation V1 is sent as the integer 0, and V2 as 1 below.
    Gc().configSet(config, Gc::V1);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Gc::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4002102);
    EXPECT_TRUE(jQuery["generation"].isInt());
    EXPECT_EQ(jQuery["generation"].asInt(), 0);
    const std::string text = jQuery["config"].asString();
    // The whole 2376-byte union is sent whatever the generation: 2376 / 3 = 792 groups of four
    // characters make 3168, with no '=' since 2376 divides by 3.
    EXPECT_EQ(text.size(), 3168u);
    EXPECT_EQ(text.find('='), std::string::npos);
    const std::string bytes = bytesOf(text);
    ASSERT_EQ(bytes.size(), 2376u);
    // The gamma followed by the x scale, laid out as in the record tests above.
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x9A\x99\x99\x99\x99\x99\x01\x40\x01\0\0\0", 12));
    EXPECT_EQ(bytes.substr(20 + 4, 4), std::string("\x40\0\0\0", 4));  // y[1] = 64
    // Beyond the 88 bytes of the first-generation curve, the rest of the union is zero.
    EXPECT_EQ(bytes.substr(88), std::string(2376 - 88, '\0'));
}

TEST_F(GcScriptedTest, GenerationTwoCurvesLieAtTheirOffsets)
{
    reply("{}");
    Gc::Config config{};
    // Each channel gets its own gamma and y[0], so a curve at the wrong offset would be noticed.
    for (int channel = 0; channel < Gc::Config::V2::ChannelSum; ++channel) {
        config.v2.curves[channel].gamma = 1.0 + channel;
        config.v2.curves[channel].y[0] = 100 + channel;
    }
    Gc().configSet(config, Gc::V2);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["generation"].asInt(), 1);
    EXPECT_EQ(jQuery["config"].asString().size(), 3168u);
    const board_sim::Bytes bytes = board_sim::Bytes::fromBase64(jQuery["config"].asString());
    for (uint32_t channel = 0; channel < 3; ++channel) {
        board_sim::Bytes curve(8);
        curve.f64(0, 1.0 + channel);
        // Channel curves lie 792 bytes apart, with gamma at the start of each and y[0] at 532
        // within it.
        EXPECT_EQ(bytes.bytes().substr(792 * channel, 8), curve.bytes()) << channel;
        EXPECT_EQ(bytes.u32At(792 * channel + 532), 100 + channel) << channel;
    }
}

TEST_F(GcTest, EachGenerationKeepsItsOwnCurves)
{
    Gc::Config standard{};
    Gc().configGet(standard, Gc::V1);
    EXPECT_EQ(standard.v1.curve.gamma, 2.2);  // the board's standard curve
    // The board's standard curve, read before anything is set.
    EXPECT_EQ(standard.v1.curve.y[16], 1023u);

    Gc::Config config{};
    config.v1.curve = Gc::Config::Curve(1.8, Gc::Config::CurveAbstract::Logarithmic, curvePoints());
    config.v1.curve.mode = Gc::Config::Curve::User;
    Gc().configSet(config, Gc::V1);
    Gc::Config read{};
    Gc().configGet(read, Gc::V1);
    // The whole union is compared, so the bytes behind the first-generation curve must also come
    // back as sent.
    EXPECT_EQ(bytesOfRecord(read), bytesOfRecord(config));

    Gc::Config second{};
    Gc().configGet(second, Gc::V2);
    // Setting V1 left the second generation alone: its red channel's last x is still 64 × 63 =
    // 4032.
    EXPECT_EQ(second.v2.curves[Gc::Config::V2::ChannelRed].x[63], 4032u);
}

}  // namespace
}  // namespace rest::test
