#include "capture/semiplanar-conversion.h"

#include "board-limits.h"
#include "picture-limits.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

uint8_t clamped(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// One pixel of luma `y` with the chroma pair `u`, `v` as 0xffRRGGBB.
// Arithmetic shifts: the results round towards minus infinity.
uint32_t pixelOf(int y, int u, int v)
{
    u -= 128;
    v -= 128;
    const uint32_t r = clamped(y + ((v * 360) >> 8));
    const uint32_t g = clamped(y - ((u * 88 + v * 184) >> 8));
    const uint32_t b = clamped(y + ((u * 455) >> 8));
    return 0xff000000u | r << 16 | g << 8 | b;
}

#ifdef __SSE2__
// Sixteen pixels (eight chroma pairs) at once, in 16-bit lanes. The factors
// are the formula's, reduced so that every product fits 16 bits and gives
// the very same result: 360/256 = 45/32, 88/256 = 11/32, 184/256 = 23/32,
// and u x 455 >> 8 is the high half of (u x 64) x 1820.
int pairsOfSixteen(const uint8_t* luma, const uint8_t* chroma, uint32_t* out, int pairs)
{
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i low = _mm_set1_epi16(0xff);
    const __m128i opaque = _mm_set1_epi8(char(0xff));
    int pair = 0;
    for (; pair + 8 <= pairs; pair += 8) {
        const __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chroma + 2 * pair));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + 2 * pair));
        const __m128i u = _mm_sub_epi16(_mm_and_si128(uv, low), bias);
        const __m128i v = _mm_sub_epi16(_mm_srli_epi16(uv, 8), bias);
        const __m128i r = _mm_srai_epi16(_mm_mullo_epi16(v, _mm_set1_epi16(45)), 5);
        const __m128i g = _mm_srai_epi16(
            _mm_add_epi16(_mm_mullo_epi16(u, _mm_set1_epi16(11)), _mm_mullo_epi16(v, _mm_set1_epi16(23))), 5);
        const __m128i b = _mm_mulhi_epi16(_mm_slli_epi16(u, 6), _mm_set1_epi16(1820));
        const __m128i even = _mm_and_si128(y, low);
        const __m128i odd = _mm_srli_epi16(y, 8);
        // Saturating packs clamp to 0..255; the even columns come first,
        // then the odd ones, which the unpack puts back in order.
        const auto ordered = [](__m128i evens, __m128i odds) {
            const __m128i packed = _mm_packus_epi16(evens, odds);
            return _mm_unpacklo_epi8(packed, _mm_srli_si128(packed, 8));
        };
        const __m128i red = ordered(_mm_add_epi16(even, r), _mm_add_epi16(odd, r));
        const __m128i green = ordered(_mm_sub_epi16(even, g), _mm_sub_epi16(odd, g));
        const __m128i blue = ordered(_mm_add_epi16(even, b), _mm_add_epi16(odd, b));
        const __m128i blueGreenLow = _mm_unpacklo_epi8(blue, green);
        const __m128i blueGreenHigh = _mm_unpackhi_epi8(blue, green);
        const __m128i redOpaqueLow = _mm_unpacklo_epi8(red, opaque);
        const __m128i redOpaqueHigh = _mm_unpackhi_epi8(red, opaque);
        auto* target = reinterpret_cast<__m128i*>(out + 2 * pair);
        _mm_storeu_si128(target, _mm_unpacklo_epi16(blueGreenLow, redOpaqueLow));
        _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(blueGreenLow, redOpaqueLow));
        _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(blueGreenHigh, redOpaqueHigh));
        _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(blueGreenHigh, redOpaqueHigh));
    }
    return pair;
}
#else
int pairsOfSixteen(const uint8_t*, const uint8_t*, uint32_t*, int)
{
    return 0;
}
#endif

// One pixel row of `width` pixels as 0xffRRGGBB: column c takes its luma
// from `luma` and the chroma pair c / 2 of `chroma`.
void rowConvert(const uint8_t* luma, const uint8_t* chroma, uint32_t* out, size_t width)
{
    const int pairs = static_cast<int>(width / 2);
    for (int pair = pairsOfSixteen(luma, chroma, out, pairs); pair < pairs; ++pair) {
        const int u = chroma[2 * pair];
        const int v = chroma[2 * pair + 1];
        out[2 * pair] = pixelOf(luma[2 * pair], u, v);
        out[2 * pair + 1] = pixelOf(luma[2 * pair + 1], u, v);
    }
    if (width % 2 != 0) {
        out[width - 1] = pixelOf(luma[width - 1], chroma[2 * pairs], chroma[2 * pairs + 1]);
    }
}

// The pixel 0xffRRGGBB as 0x00BBGGRR: R, G, B, 0 in memory order on a
// little-endian machine.
uint32_t inByteOrder(uint32_t pixel)
{
    return (pixel >> 16 & 0xffu) | (pixel & 0xff00u) | (pixel & 0xffu) << 16;
}

// The row of 0xffRRGGBB pixels `in` as R, G, B bytes: four pixels at a
// time go as three words.
void rowPack(const uint32_t* in, uint8_t* out, size_t width)
{
    size_t column = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; column + 4 <= width; column += 4) {
        const uint32_t a = inByteOrder(in[column]);
        const uint32_t b = inByteOrder(in[column + 1]);
        const uint32_t c = inByteOrder(in[column + 2]);
        const uint32_t d = inByteOrder(in[column + 3]);
        const uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
        std::memcpy(out + 3 * column, words, sizeof words);
    }
#endif
    for (; column < width; ++column) {
        const uint32_t pixel = in[column];
        out[3 * column] = static_cast<uint8_t>(pixel >> 16);
        out[3 * column + 1] = static_cast<uint8_t>(pixel >> 8);
        out[3 * column + 2] = static_cast<uint8_t>(pixel);
    }
}

// Chroma pairs per pixel row: mode 4 has a chroma row for every pixel row,
// mode 5 one of half the width.
size_t chromaStep(uint8_t mode, size_t width)
{
    return mode == 4 ? width / 2 : width / 4;
}

// Runs `rows(first, end)` over bands of rows of a picture `height` rows
// high, on the threads of the global pool: a picture of 8192 x 8192 is
// converted while the user waits for it.
template <typename Rows>
void inBands(size_t height, const Rows& rows)
{
    const size_t BandRows = 64;
    std::vector<size_t> starts;
    for (size_t first = 0; first < height; first += BandRows) {
        starts.push_back(first);
    }
    if (starts.size() <= 1) {
        rows(size_t(0), height);
        return;
    }
    QtConcurrent::blockingMap(starts, [&rows, height, BandRows](size_t first) {
        rows(first, std::min(height, first + BandRows));
    });
}

// The limits keep each side within the conversion's 16 bits and the image
// within a QByteArray and a QImage.
static_assert(t_common::BoardLimits::pictureSide <= 0xFFFF, "a side must fit the conversion's 16 bits");
static_assert(4 * t_common::BoardLimits::picturePixels < std::numeric_limits<int>::max() - 64,
              "an RGB image within the limits must fit a QByteArray and a QImage");

}  // namespace

void convert_semiplanar_to_rgb24_buffer(uint8_t* yuv, uint8_t* rgb, uint8_t mode, uint16_t width, uint16_t height)
{
    if (mode != 4 && mode != 5) {
        return;
    }
    const size_t step = chromaStep(mode, width);
    const uint8_t* chroma = yuv + static_cast<size_t>(width) * height;
    inBands(height, [=](size_t first, size_t end) {
        std::vector<uint32_t> row(width);
        for (size_t r = first; r < end; ++r) {
            rowConvert(yuv + r * width, chroma + 2 * step * r, row.data(), width);
            rowPack(row.data(), rgb + 3 * r * width, width);
        }
    });
}

size_t semiplanarBytes(uint32_t width, uint32_t height)
{
    const std::string resolution = "resolution " + std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) {
        throw std::invalid_argument("Cannot convert the YUV image: the sensor reports the " + resolution);
    }
    const std::string limit = PictureLimits::exceeded(width, height, 4);
    if (!limit.empty()) {
        throw std::invalid_argument(t_common::BoardLimits::refusal("The sensor's " + resolution, limit,
                                                                   "the YUV image was not converted"));
    }
    return 2 * static_cast<size_t>(width) * height;
}

QImage imageFromSemiplanar(const QByteArray& yuv, uint32_t width, uint32_t height)
{
    const size_t needed = semiplanarBytes(width, height);
    if (static_cast<size_t>(yuv.size()) < needed) {
        throw std::invalid_argument("Cannot convert the YUV image: it holds " + std::to_string(yuv.size()) +
                                    " bytes, " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs " + std::to_string(needed));
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) {
        throw std::runtime_error("Cannot convert the YUV image: no memory for " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
    // A QByteArray ends in a NUL past its size, which the last pixel of an
    // odd width may read in a picture of one row, as the conversion always
    // did.
    const auto* luma = reinterpret_cast<const uint8_t*>(yuv.constData());
    const uint8_t* chroma = luma + static_cast<size_t>(width) * height;
    const size_t step = chromaStep(4, width);
    uchar* bits = image.bits();
    const size_t bytesPerLine = static_cast<size_t>(image.bytesPerLine());
    inBands(height, [=](size_t first, size_t end) {
        for (size_t r = first; r < end; ++r) {
            rowConvert(luma + r * width, chroma + 2 * step * r, reinterpret_cast<uint32_t*>(bits + r * bytesPerLine),
                       width);
        }
    });
    return image;
}

QByteArray ppmOf(const QImage& image)
{
    const size_t width = static_cast<size_t>(image.width());
    const size_t height = static_cast<size_t>(image.height());
    const QByteArray header = QByteArray("P6\n") + QByteArray::number(image.width()) + " " +
                              QByteArray::number(image.height()) + "\n255\n";
    QByteArray ppm(header.size() + static_cast<int>(3 * width * height), Qt::Uninitialized);
    std::copy(header.begin(), header.end(), ppm.begin());
    auto* body = reinterpret_cast<uint8_t*>(ppm.data() + header.size());
    inBands(height, [&image, body, width](size_t first, size_t end) {
        for (size_t r = first; r < end; ++r) {
            rowPack(reinterpret_cast<const uint32_t*>(image.constScanLine(static_cast<int>(r))), body + 3 * r * width,
                    width);
        }
    });
    return ppm;
}
