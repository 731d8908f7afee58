// The YUV to RGB conversion of captured snapshots and the PPM image made of
// it.

#include "capture/semiplanar-conversion.h"

#include <QByteArray>
#include <QImage>

#include "row-name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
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

// The formula itself, pixel by pixel, as the conversion has always been
// written: what the fast conversion must give, bit for bit.
std::vector<uint8_t> byTheFormula(const std::vector<uint8_t>& yuv, int mode, int width, int height)
{
    const size_t step = mode == 4 ? width / 2 : width / 4;
    const uint8_t* chroma = yuv.data() + size_t(width) * height;
    std::vector<uint8_t> rgb;
    size_t luma = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int y = yuv[luma++];
            const size_t k = 2 * (step * r + c / 2);
            const int u = chroma[k] - 128;
            const int v = chroma[k + 1] - 128;
            for (const int value : {y + ((v * 360) >> 8), y - ((u * 88 + v * 184) >> 8), y + ((u * 455) >> 8)}) {
                rgb.push_back(uint8_t(std::clamp(value, 0, 255)));
            }
        }
    }
    return rgb;
}

struct FrameCase {
    const char* name;
    int mode, width, height;
};

void PrintTo(const FrameCase& row, std::ostream* os)
{
    *os << row.name;
}

// Every chroma pair (U, V) from 0 to 255 each meets luma 0, 1, 127, 128,
// 254, 255 and what lies between; odd widths leave a last pixel whose pair
// is the first of the next row.
const FrameCase FrameCases[] = {
    {"EveryChromaPairMode4", 4, 514, 256},
    {"EveryChromaPairMode5", 5, 1028, 128},
    {"OddWidthMode4", 4, 19, 5},
    {"OddWidthAndHeightMode5", 5, 23, 7},
    {"OnePixel", 4, 1, 1},
    {"ThreePixelsInOneRow", 4, 3, 1},
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, GivesTheBitsOfTheFormula)
{
    const FrameCase& c = GetParam();
    const size_t pixels = size_t(c.width) * c.height;
    // Two bytes more than the picture: the last pixel of an odd width in
    // one row reads its V there.
    std::vector<uint8_t> yuv(2 * pixels + 2, 0);
    const uint8_t lumas[] = {0, 1, 127, 128, 254, 255};
    for (size_t i = 0; i < pixels; ++i) {
        yuv[i] = i % 16 < 6 ? lumas[i % 16] : uint8_t(i * 37);
    }
    for (size_t pair = 0; pixels + 2 * pair + 1 < yuv.size(); ++pair) {
        yuv[pixels + 2 * pair] = uint8_t(pair);
        yuv[pixels + 2 * pair + 1] = uint8_t(pair >> 8);
    }
    const std::vector<uint8_t> expected = byTheFormula(yuv, c.mode, c.width, c.height);

    std::vector<uint8_t> rgb(3 * pixels, 0xAA);
    convert_semiplanar_to_rgb24_buffer(yuv.data(), rgb.data(), uint8_t(c.mode), uint16_t(c.width),
                                       uint16_t(c.height));
    ASSERT_EQ(rgb.size(), expected.size());
    for (size_t at = 0; at < rgb.size(); ++at) {
        ASSERT_EQ(int(rgb[at]), int(expected[at])) << "byte " << at << " (pixel " << at / 3 << ")";
    }

    if (c.mode == 4) {
        const QByteArray bytes(reinterpret_cast<const char*>(yuv.data()), int(2 * pixels));
        const QImage image = imageFromSemiplanar(bytes, uint32_t(c.width), uint32_t(c.height));
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const size_t at = 3 * (size_t(y) * c.width + x);
                ASSERT_EQ(image.pixel(x, y), qRgb(expected[at], expected[at + 1], expected[at + 2]))
                    << x << "," << y;
            }
        }
        const QByteArray header = "P6\n" + QByteArray::number(c.width) + " " + QByteArray::number(c.height) + "\n255\n";
        EXPECT_EQ(ppmOf(image).toStdString(), header.toStdString() + std::string(expected.begin(), expected.end()))
            << "the PPM holds the same bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Conversion, FrameTest, ::testing::ValuesIn(FrameCases), lumidesk::test::RowName());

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
    const QByteArray ppm = ppmOf(imageFromSemiplanar(yuv, 4, 2));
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
    EXPECT_THROW(imageFromSemiplanar(QByteArray(c.bytes, 'x'), c.width, c.height), std::invalid_argument);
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
    const QByteArray ppm = ppmOf(imageFromSemiplanar(QByteArray(40, char(128)), 4, 2));
    EXPECT_EQ(ppm.size(), QByteArray("P6\n4 2\n255\n").size() + 24);
}

}  // namespace
