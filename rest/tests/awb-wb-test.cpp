/*
 * Tests Awb and Wb against the simulated board, plus decoding of hand-built records. Awb's
 * 212-byte configuration carries the client's choices together with ten 20-byte profile name
 * slots. The board fills and keeps those slots even when the client sends zeros. profilesCountGet
 * and profileNameGet never read outside the slots. Wb's 60-byte configuration is pinned byte for
 * byte, including negative offsets as 16-bit values.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/awb.h"
#include "rest/wb.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rest::test {
namespace {

using AwbTest = BoardTest;

TEST_F(AwbTest, BoardListsItsProfilesAndKeepsTheClientsChoices)
{
    Awb::Config config{};
    Awb().configGet(config);
    // The board lists seven profiles; an index past them, such as 7, reads as an empty name.
    EXPECT_EQ(config.profilesCountGet(), 7);
    EXPECT_EQ(config.profileNameGet(0), "A");
    EXPECT_EQ(config.profileNameGet(2), "D65");
    EXPECT_EQ(config.profileNameGet(6), "TL84");
    EXPECT_EQ(config.profileNameGet(7), "");
    EXPECT_EQ(config.illuminationProfileIndex, 2);
    EXPECT_TRUE(config.isAuto);

    // A client sends its choices with nothing in the profile slots.
    Awb::Config choice{};
    choice.illuminationProfileIndex = 5;
    choice.isAuto = false;
    choice.isDamping = true;
    Awb().configSet(choice);
    board_sim::Bytes sent(212);
    // Index at 0, isAuto byte at 4, isDamping byte at 5, zero everywhere else; 212 bytes encode to
    // 284 characters (71 × 4).
    sent.i32(0, 5).u8(4, 0).u8(5, 1);
    EXPECT_EQ(lastRequest()["config"].asString().size(), 284u);
    EXPECT_EQ(lastBytes("config"), sent.bytes());

    Awb::Config back{};
    Awb().configGet(back);
    EXPECT_EQ(back.illuminationProfileIndex, 5);
    EXPECT_FALSE(back.isAuto);
    EXPECT_TRUE(back.isDamping);
    // The client sent empty slots, but the board keeps its seven names; index 5 names "F11".
    EXPECT_EQ(back.profilesCountGet(), 7);
    EXPECT_EQ(back.profileNameGet(5), "F11");

    Awb().reset();
    // Unlike generation-tagged modules, an Awb reset carries only function and id.
    EXPECT_EQ(lastRequest().size(), 2u);  // function and id
    Awb().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), bytesOfRecord(config));
}

TEST_F(AwbTest, StatusIs32BytesOfProjectionsThatChange)
{
    Awb::Status first{};
    Awb::Status second{};
    Awb().statusGet(first).statusGet(second);
    // 44 characters encode the 32 status bytes (11 × 4, one '=').
    EXPECT_EQ(board->lastExchange().reply["status"].asString().size(), 44u);
    for (const double value : {first.indoorMin, first.max, first.maxSky, first.outdoorMin}) {
        EXPECT_GT(value, 0.4);
        EXPECT_LT(value, 1.2);
    }
    EXPECT_LT(first.indoorMin, first.max);
    EXPECT_NE(bytesOfRecord(first), bytesOfRecord(second));
}

TEST(AwbRecords, StatusDecodesItsFourDoubles)
{
    board_sim::Bytes bytes(32);
    bytes.f64(0, 0.5).f64(8, 1.25).f64(16, 0.875).f64(24, 0.625);
    Awb::Status status{};
    t_common::Base64::decode(bytes.base64(), status);
    EXPECT_EQ(status.indoorMin, 0.5);
    EXPECT_EQ(status.max, 1.25);
    EXPECT_EQ(status.maxSky, 0.875);
    EXPECT_EQ(status.outdoorMin, 0.625);
}

// A name is read within its 20-byte slot, up to the first NUL or the slot's
// end; the count is clamped to the ten slots.
TEST(AwbRecords, ProfileNamesStayWithinTheirSlots)
{
    board_sim::Bytes bytes(212);
    // A count of 12 at offset 8, beyond the ten slots; 0xFF at byte 4 is the isAuto flag.
    bytes.i32(8, 12).u8(4, 0xFF);
    for (size_t i = 0; i < 20; ++i) {
        bytes.u8(12 + i, static_cast<uint8_t>('a' + i));        // slot 0, no NUL
        // Slot n starts at 12 + 20 × n, so slot 9 covers bytes 192 to 211 and ends exactly at the
        // record's end.
        bytes.u8(12 + 9 * 20 + i, static_cast<uint8_t>('A' + i));  // slot 9, no NUL, ends the record
    }
    // Slot 1 starts at offset 32.
    bytes.text(32, 20, "D50");
    Awb::Config config{};
    t_common::Base64::decode(bytes.base64(), config);

    EXPECT_EQ(config.profilesCountGet(), 10);
    EXPECT_EQ(config.profileNameGet(0), "abcdefghijklmnopqrst");
    EXPECT_EQ(config.profileNameGet(1), "D50");
    EXPECT_EQ(config.profileNameGet(2), "");
    EXPECT_EQ(config.profileNameGet(9), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(config.profileNameGet(10), "");
    EXPECT_EQ(config.profileNameGet(-1), "");
    EXPECT_TRUE(config.isAuto);  // the byte 0xFF

    for (const int32_t count : {-3, 0, 4, 10, 11, 2147483647}) {
        config.profilesCount = count;
        // The count is clamped to 0..10: for example, -3 gives 0 and 11 gives 10.
        EXPECT_EQ(config.profilesCountGet(), count < 0 ? 0 : (count > 10 ? 10 : count)) << count;
    }
}

using WbTest = BoardTest;

TEST_F(WbTest, ConfigGoldenBytesAndRoundTrip)
{
    Wb::Config config{};
    for (int i = 0; i < 9; ++i) {
        // Coefficients 0, 0.5, …, 4.0, so each one's position in the bytes can be checked.
        config.ccMatrix.Coeff[i] = 0.5f * static_cast<float>(i);
    }
    config.ccOffset = {-3, 4, -5};
    config.wbGains = {1.5f, 1.0f, 1.125f, 2.0f};
    Wb().configSet(config);

    board_sim::Bytes expected(60);
    for (size_t i = 0; i < 9; ++i) {
        expected.f32(4 * i, 0.5f * static_cast<float>(i));
    }
    // Negative offsets as 16-bit two's complement: -3 is 0xFFFD and -5 is 0xFFFB; bytes 42 and 43
    // stay zero, and the gains start at 44.
    expected.u16(36, 0xFFFD).u16(38, 4).u16(40, 0xFFFB);
    expected.f32(44, 1.5f).f32(48, 1.0f).f32(52, 1.125f).f32(56, 2.0f);
    EXPECT_EQ(lastRequest()["config"].asString().size(), 80u);
    EXPECT_EQ(lastBytes("config"), expected.bytes());

    Wb::Config back{};
    Wb().configGet(back);
    EXPECT_EQ(bytesOfRecord(back), expected.bytes());
    EXPECT_EQ(back.ccOffset.Blue, -5);
}

TEST_F(WbTest, BoardStartsWithTheIdentityAndTheCalibrationsGains)
{
    Wb::Config config{};
    Wb().configGet(config);
    for (int i = 0; i < 9; ++i) {
        // i % 4 == 0 picks indices 0, 4 and 8, the diagonal of a row-major 3 × 3 matrix.
        EXPECT_EQ(config.ccMatrix.Coeff[i], i % 4 == 0 ? 1.0f : 0.0f) << i;
    }
    EXPECT_EQ(config.wbGains.Red, 1.5f);
    EXPECT_EQ(config.wbGains.GreenR, 1.0f);
    EXPECT_EQ(config.wbGains.GreenB, 1.0f);
    EXPECT_EQ(config.wbGains.Blue, 1.25f);
}

}  // namespace
}  // namespace rest::test
