/*
 * Tests Ae and Ahdr against the simulated board. For each generation they check the exact bytes of
 * the configuration union, round trips, and that reset brings back the board's starting values.
 * Further checks cover enable per generation and the shape of the status histograms. The AeRecords
 * tests need no board: they decode hand-built byte images to pin the record layout. The scripted
 * Ahdr tests check that a table read replaces the old value and that a null table is still sent.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/ae.h"
#include "rest/ahdr.h"

#include <gtest/gtest.h>

#include <numeric>

namespace rest::test {
namespace {

// Sets only V1 fields; aeSampleBytes is the byte image this sample must produce.
Ae::Config aeSample()
{
    Ae::Config config{};
    config.v1.isBypass = true;
    config.v1.mode = Ae::Config::V1::ModeFix;
    config.v1.dampingOver = 0.25f;
    config.v1.dampingUnder = 0.5f;
    config.v1.setPoint = 120.0f;
    config.v1.tolerance = 5.0f;
    config.v1.ecm.flickerPeriod = Ae::Config::V1::Ecm::FlickerPeriod120Hz;
    config.v1.ecm.isAfps = true;
    return config;
}

board_sim::Bytes aeSampleBytes()
{
    // Offsets as written: bypass byte at 0, mode at 4 (ModeFix as 1), four floats from 8 to 20,
    // flicker period at 24 (120 Hz as 2), the afps byte at 28; every other byte is zero.
    board_sim::Bytes bytes(36);
    bytes.u8(0, 1).i32(4, 1).f32(8, 0.25f).f32(12, 0.5f).f32(16, 120.0f).f32(20, 5.0f);
    bytes.i32(24, 2).u8(28, 1);
    return bytes;
}

using AeTest = BoardTest;

TEST_F(AeTest, ConfigSetOfV1SendsTheWholeUnionWithZeroTail)
{
    Ae().configSet(aeSample(), Ae::V1);
    // The generation goes out zero-based: V1 is sent as 0 and V2 as 1.
    EXPECT_EQ(lastRequest()["generation"].asInt(), 0);
    // 48 Base64 characters are 36 bytes (36 / 3 × 4), so the whole union is sent, and bytes 29 to
    // 35, which V1 does not set, go out as zero.
    EXPECT_EQ(lastRequest()["config"].asString().size(), 48u);
    EXPECT_EQ(lastBytes("config"), aeSampleBytes().bytes());
}

TEST_F(AeTest, V2CarriesItsDummyInTheLastFourBytes)
{
    Ae::Config config = aeSample();
    // V2's dummy shares the union with V1's fields and lands at offset 32.
    config.v2.dummy = 7;
    Ae().configSet(config, Ae::V2);
    EXPECT_EQ(lastRequest()["generation"].asInt(), 1);
    board_sim::Bytes expected = aeSampleBytes();
    expected.i32(32, 7);
    EXPECT_EQ(lastBytes("config"), expected.bytes());
}

TEST_F(AeTest, EachGenerationKeepsItsOwnConfigurationAndResetRestoresTheBoards)
{
    Ae::Config boardDefault{};
    // Reads the board's starting V1 values before anything is changed, for the comparisons that
    // follow.
    Ae().configGet(boardDefault, Ae::V1);

    Ae().configSet(aeSample(), Ae::V1);
    Ae::Config config{};
    Ae().configGet(config, Ae::V1);
    EXPECT_EQ(bytesOfRecord(config), aeSampleBytes().bytes());

    Ae::Config other{};
    Ae().configGet(other, Ae::V2);
    // V2 still reads V1's starting bytes after V1 was changed: the board keeps a separate store
    // for each generation.
    EXPECT_EQ(bytesOfRecord(other), bytesOfRecord(boardDefault));

    Ae().reset(Ae::V1);
    // A reset carries only function, id and generation.
    EXPECT_EQ(lastRequest().size(), 3u);  // function, id, generation
    Ae().configGet(config, Ae::V1);
    EXPECT_EQ(bytesOfRecord(config), bytesOfRecord(boardDefault));
}

TEST_F(AeTest, EnableRoundTripsPerGeneration)
{
    bool isEnable = true;
    Ae().enableGet(isEnable, Ae::V1);
    EXPECT_FALSE(isEnable);
    Ae().enableSet(true, Ae::V1).enableGet(isEnable, Ae::V1);
    EXPECT_TRUE(isEnable);
    Ae().enableGet(isEnable, Ae::V2);
    EXPECT_FALSE(isEnable);
}

TEST_F(AeTest, V1StatusFillsOnlyTheSixteenBinsAndTheZoneGrid)
{
    Ae::Status status{};
    Ae().statusGet(status, Ae::V1);
    EXPECT_EQ(lastRequest()["generation"].asInt(), 0);

    // The 16 V1 bins hold data while every one of the 256 V2 bins stays zero, so a V1 read fills
    // only its own part of the union.
    const uint64_t sum16 = std::accumulate(std::begin(status.histogram.v1._16), std::end(status.histogram.v1._16),
                                           uint64_t{0});
    EXPECT_GT(sum16, 0u);
    for (const uint32_t bin : status.histogram.v2._256) {
        EXPECT_EQ(bin, 0u);
    }
    for (const uint8_t zone : status.luminance) {
        EXPECT_GT(zone, 0u);
    }
    // The object region: the middle 3 × 3 zones.
    for (int zone = 0; zone < 25; ++zone) {
        // A row-major 5 × 5 grid: for example, zone 12 is row 2, column 2 (inside), and zone 5 is
        // row 1, column 0 (outside).
        const int row = zone / 5;
        const int column = zone % 5;
        const bool isInside = row >= 1 && row <= 3 && column >= 1 && column <= 3;
        EXPECT_EQ(status.objectRegion[zone] != 0, isInside) << zone;
    }
}

TEST_F(AeTest, V2StatusChangesFromOneRequestToTheNext)
{
    Ae::Status first{};
    Ae::Status second{};
    Ae().statusGet(first, Ae::V2).statusGet(second, Ae::V2);

    const auto& v2 = first.histogram.v2;
    const uint64_t sum256 = std::accumulate(std::begin(v2._256), std::end(v2._256), uint64_t{0});
    const uint64_t sum16 = std::accumulate(std::begin(v2._16), std::end(v2._16), uint64_t{0});
    EXPECT_GT(sum256, 0u);
    // The 256-bin total must lie within 1% of the 16-bin total, since both histograms count the
    // same pixels.
    EXPECT_NEAR(static_cast<double>(sum256), static_cast<double>(sum16), 0.01 * static_cast<double>(sum16));
    EXPECT_GT(std::accumulate(std::begin(v2._64), std::end(v2._64), uint64_t{0}), 0u);
    EXPECT_GT(std::accumulate(std::begin(v2.hdr.red), std::end(v2.hdr.red), uint64_t{0}), 0u);
    // Two consecutive reads differ, so the simulated board changes its status from one request to
    // the next.
    EXPECT_NE(bytesOfRecord(first.luminance), bytesOfRecord(second.luminance));
    EXPECT_NE(bytesOfRecord(first.histogram), bytesOfRecord(second.histogram));
}

TEST(AeRecords, StatusTextIs2048CharactersAndDecodesInPlace)
{
    // A marker at the first and last element of each array pins its offset; 1536 bytes encode to
    // 2048 characters (1536 / 3 × 4) with no padding.
    board_sim::Bytes bytes(1536);
    bytes.u32(0, 11).u32(60, 12).u32(64, 21).u32(192, 31).u32(1212, 32);
    bytes.u8(1216, 41).u8(1290, 42).u32(1292, 51).u32(1356, 61).u32(1420, 71).u32(1480, 72);
    bytes.u8(1484, 81).u8(1508, 82).u8(1509, 91).u8(1533, 92);
    const std::string text = bytes.base64();
    EXPECT_EQ(text.size(), 2048u);

    Ae::Status status{};
    t_common::Base64::decode(text, status);
    const auto& v2 = status.histogram.v2;
    EXPECT_EQ(status.histogram.v1._16[0], 11u);
    EXPECT_EQ(v2._16[15], 12u);
    EXPECT_EQ(v2._64[0], 21u);
    EXPECT_EQ(v2._256[0], 31u);
    EXPECT_EQ(v2._256[255], 32u);
    EXPECT_EQ(v2.hdr.aeData[0], 41u);
    EXPECT_EQ(v2.hdr.aeData[74], 42u);
    EXPECT_EQ(v2.hdr.green[0], 51u);
    EXPECT_EQ(v2.hdr.blue[0], 61u);
    EXPECT_EQ(v2.hdr.red[0], 71u);
    EXPECT_EQ(v2.hdr.red[15], 72u);
    EXPECT_EQ(status.luminance[0], 81u);
    EXPECT_EQ(status.luminance[24], 82u);
    EXPECT_EQ(status.objectRegion[0], 91u);
    EXPECT_EQ(status.objectRegion[24], 92u);
}

TEST(AeRecords, FlagAndEnumerationBytesOfTheBoardAreKeptAsTheyCame)
{
    board_sim::Bytes bytes(36);
    // Values outside the usual set: 2 for a flag, 9 and -1 for the enumerations, 0xFF for the afps
    // flag.
    bytes.u8(0, 2).i32(4, 9).i32(24, -1).u8(28, 0xFF);
    Ae::Config config{};
    t_common::Base64::decode(bytes.base64(), config);
    EXPECT_TRUE(config.v1.isBypass);
    EXPECT_TRUE(config.v1.ecm.isAfps);
    EXPECT_EQ(static_cast<int32_t>(config.v1.mode), 9);
    EXPECT_EQ(static_cast<int32_t>(config.v1.ecm.flickerPeriod), -1);
    // And they travel back unchanged.
    EXPECT_EQ(bytesOfRecord(config), bytes.bytes());
}

using AhdrTest = BoardTest;

TEST_F(AhdrTest, ConfigGoldenBytesAndRoundTrip)
{
    Ahdr::Config config{};
    config.v1.isAuto = true;
    config.v1.isAutoSetPoint = false;
    config.v1.isAutoSetPoint2 = true;
    config.v1.c = 1.5;
    config.v1.c2 = 2.5;
    config.v1.ceil = 8.0;
    config.v1.objectFector = 0.75;
    config.v1.setPoint2 = 70.0;
    config.v1.tolerance = 200;
    config.v1.ratio.max = 32.0;
    config.v1.ratio.min = 2.0;
    Ahdr().configSet(config, Ahdr::V1);

    // Doubles sit on 8-byte offsets; the flags take bytes 0 to 2 (isAutoSetPoint false leaves byte
    // 1 zero), tolerance takes the single byte at 48, and 72 bytes encode to 96 characters.
    board_sim::Bytes expected(72);
    expected.u8(0, 1).u8(2, 1).f64(8, 1.5).f64(16, 2.5).f64(24, 8.0).f64(32, 0.75).f64(40, 70.0);
    expected.u8(48, 200).f64(56, 32.0).f64(64, 2.0);
    EXPECT_EQ(lastRequest()["config"].asString().size(), 96u);
    EXPECT_EQ(lastRequest()["generation"].asInt(), 0);
    EXPECT_EQ(lastBytes("config"), expected.bytes());

    Ahdr::Config back{};
    Ahdr().configGet(back, Ahdr::V1);
    EXPECT_EQ(bytesOfRecord(back), expected.bytes());
}

TEST_F(AhdrTest, TableRoundTripsUnchangedAndResetRestoresTheBoards)
{
    Json::Value jBoardTable;
    Ahdr().tableGet(jBoardTable, Ahdr::V1);
    // The board's own table is a JSON object; it is kept for the comparison after reset.
    EXPECT_TRUE(jBoardTable.isObject());

    const Json::Value jTable = tableSample("ratio", 4.0);
    Ahdr().tableSet(jTable, Ahdr::V1);
    EXPECT_EQ(lastRequest()["table"], jTable);

    Json::Value jBack;
    Ahdr().tableGet(jBack, Ahdr::V1);
    EXPECT_EQ(jBack, jTable);

    Ahdr().reset(Ahdr::V1).tableGet(jBack, Ahdr::V1);
    EXPECT_EQ(jBack, jBoardTable);
}

TEST_F(ScriptedTest, AhdrTableGetReplacesWhatTheTableHeld)
{
    // A table array replaces the object that jTable held, rather than merging with it.
    reply(R"({"error":0,"table":[1,2,3]})");
    Json::Value jTable;
    jTable["columns"] = "old";
    Ahdr().tableGet(jTable, Ahdr::V1);
    Json::Value jExpected(Json::arrayValue);
    for (const int value : {1, 2, 3}) {
        jExpected.append(value);
    }
    EXPECT_EQ(jTable, jExpected);

    reply(R"({"error":0})");
    Ahdr().tableGet(jTable, Ahdr::V1);
    // A reply with no "table" leaves the value null.
    EXPECT_TRUE(jTable.isNull());
}

TEST_F(ScriptedTest, AhdrTableSetOfNullSendsNull)
{
    reply(R"({"error":0})");
    Ahdr().tableSet(Json::Value(), Ahdr::V1);
    const Json::Value jQuery = lastRequest();
    // A null table is still sent, as a "table" key whose value is null.
    ASSERT_TRUE(jQuery.isMember("table"));
    EXPECT_TRUE(jQuery["table"].isNull());
}

}  // namespace
}  // namespace rest::test
