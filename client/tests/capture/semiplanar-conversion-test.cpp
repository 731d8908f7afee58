// The YUV to RGB conversion of captured snapshots and the PPM image made of
// it.

#include "capture/semiplanar-conversion.h"

#include <QByteArray>

#include "row-name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

struct PixelCase {
    const char* name;
    uint8_t y, u, v;
    Rgb rgb;
};

void PrintTo(const PixelCase& row, std::ostream* os)
{
    *os << row.name;
}

const PixelCase PixelCases[] = {
    {"GreyStaysGrey", 128, 128, 128, {128, 128, 128}},
    {"BlackWithFullVIsRed178", 0, 128, 255, {178, 0, 0}},
    // 255 - 227.5, the shift rounding down.
    {"WhiteWithNoUHasBlue27", 255, 0, 128, {255, 255, 27}},
    {"WhiteWithFullVClampsRedTo255", 255, 128, 255, {255, 164, 255}},
    {"BlackWithNoVClampsRedTo0", 0, 128, 0, {0, 92, 0}},
    {"FullUGivesBlue", 0, 255, 128, {0, 0, 225}},
};

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

// A 2 x 1 image: both pixels share the one chroma pair.
TEST_P(PixelTest, ConvertsWithTheIntegerFactorsAndClamps)
{
    const PixelCase& c = GetParam();
    std::vector<uint8_t> yuv{c.y, c.y, c.u, c.v};
    std::vector<uint8_t> rgb(6, 0xAA);
    convert_semiplanar_to_rgb24_buffer(yuv.data(), rgb.data(), 4, 2, 1);
    for (int pixel = 0; pixel < 2; ++pixel) {
        EXPECT_EQ((Rgb{rgb[3 * pixel], rgb[3 * pixel + 1], rgb[3 * pixel + 2]}), c.rgb) << "pixel " << pixel;
    }
}

INSTANTIATE_TEST_SUITE_P(Conversion, PixelTest, ::testing::ValuesIn(PixelCases),
                         lumidesk::test::RowName());

// Every pixel of a 4 x 2 image in mode 4 (16 bytes): each pixel row has its
// own chroma row, each pair serves two neighbouring columns.
TEST(Conversion, Mode4TakesTheChromaPairOfTheRowAndColumnPair)
{
    std::vector<uint8_t> yuv(16, 128);
    // Chroma rows: row 0 pairs (U,V) = (128,255), (0,128); row 1: (255,128), (128,0).
    const uint8_t chroma[] = {128, 255, 0, 128, 255, 128, 128, 0};
    std::copy(std::begin(chroma), std::end(chroma), yuv.begin() + 8);
    std::vector<uint8_t> rgb(24, 0);
    convert_semiplanar_to_rgb24_buffer(yuv.data(), rgb.data(), 4, 4, 2);

    const Rgb expected[2][4] = {
        {{255, 37, 128}, {255, 37, 128}, {128, 172, 0}, {128, 172, 0}},
        {{128, 85, 255}, {128, 85, 255}, {0, 220, 128}, {0, 220, 128}},
    };
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int at = 3 * (4 * row + column);
            EXPECT_EQ((Rgb{rgb[at], rgb[at + 1], rgb[at + 2]}), expected[row][column]) << row << "," << column;
        }
    }
}

// Mode 5: width / 4 pairs per pixel row, so the second row of an 8-wide
// image starts at the third pair.
TEST(Conversion, Mode5StepsAQuarterWidthOfPairsPerRow)
{
    std::vector<uint8_t> yuv(8 * 2 + 16, 128);
    yuv[16 + 4] = 0;  // U of the third pair
    std::vector<uint8_t> rgb(3 * 16, 0);
    convert_semiplanar_to_rgb24_buffer(yuv.data(), rgb.data(), 5, 8, 2);
    EXPECT_EQ(rgb[3 * 8 + 2], 0) << "row 1, column 0 uses the third pair (blue 128 - 227.5)";
    EXPECT_EQ(rgb[2], 128) << "row 0, column 0 uses the first pair";
}

TEST(Conversion, OtherModesWriteNothing)
{
    std::vector<uint8_t> yuv(4, 0);
    std::vector<uint8_t> rgb(6, 0xAA);
    convert_semiplanar_to_rgb24_buffer(yuv.data(), rgb.data(), 3, 2, 1);
    EXPECT_EQ(rgb, std::vector<uint8_t>(6, 0xAA));
}

TEST(PpmImage, HasTheHeaderAndThreeBytesPerPixel)
{
    const QByteArray yuv(16, char(128));
    const QByteArray ppm = ppmFromSemiplanar(yuv, 4, 2);
    const QByteArray header("P6\n4 2\n255\n");
    ASSERT_EQ(ppm.size(), header.size() + 24);
    EXPECT_EQ(ppm.left(header.size()), header);
    EXPECT_EQ(ppm.mid(header.size()), QByteArray(24, char(128)));
}

struct SizeCase {
    const char* name;
    int bytes;
    uint32_t width, height;
};

void PrintTo(const SizeCase& row, std::ostream* os)
{
    *os << row.name;
}

const SizeCase RefusedSizes[] = {
    {"OneByteShortOf4x2", 15, 4, 2},
    {"EmptyFile", 0, 4, 2},
    {"ZeroWidth", 16, 0, 2},
    {"ZeroHeight", 16, 4, 0},
    {"WidthAbove16Bits", 16, 65536, 1},
    {"HeightAbove16Bits", 16, 1, 65537},
    {"ResolutionChangedToLarger", 2 * 64 * 48, 1920, 1080},
    // Beyond the limits of a picture from the board.
    {"SideAboveTheLimit", 16, 16385, 1},
    {"PixelsAboveTheLimit", 16, 8193, 8192},
};

class RefusedSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RefusedSizeTest, IsRefusedBeforeAnyConversion)
{
    const SizeCase& c = GetParam();
    EXPECT_THROW(ppmFromSemiplanar(QByteArray(c.bytes, 'x'), c.width, c.height), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(PpmImage, RefusedSizeTest, ::testing::ValuesIn(RefusedSizes),
                         lumidesk::test::RowName());

TEST(PpmImage, TheLargestResolutionsWithinTheLimitsAreAccepted)
{
    EXPECT_EQ(semiplanarBytes(8192, 8192), size_t(2) * 8192 * 8192);
    EXPECT_EQ(semiplanarBytes(16384, 4096), size_t(2) * 16384 * 4096);
    EXPECT_EQ(semiplanarBytes(1, 16384), size_t(2) * 16384);
}

TEST(PpmImage, ALongerFileConvertsItsFirstImage)
{
    const QByteArray ppm = ppmFromSemiplanar(QByteArray(40, char(128)), 4, 2);
    EXPECT_EQ(ppm.size(), QByteArray("P6\n4 2\n255\n").size() + 24);
}

}  // namespace
