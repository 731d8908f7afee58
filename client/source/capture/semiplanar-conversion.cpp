#include "capture/semiplanar-conversion.h"

#include "board-limits.h"
#include "picture-limits.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

uint8_t clamped(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

void convert_semiplanar_to_rgb24_buffer(uint8_t* yuv, uint8_t* rgb, uint8_t mode, uint16_t width, uint16_t height)
{
    size_t step = 0;
    if (mode == 4) {
        step = width / 2;
    } else if (mode == 5) {
        step = width / 4;
    } else {
        return;
    }
    const uint8_t* luma = yuv;
    const uint8_t* chroma = yuv + static_cast<size_t>(width) * height;
    for (size_t r = 0; r < height; ++r) {
        for (size_t c = 0; c < width; ++c) {
            const int y = *luma++;
            const size_t k = 2 * (step * r + c / 2);
            const int u = chroma[k] - 128;
            const int v = chroma[k + 1] - 128;
            // Arithmetic shifts: the results round towards minus infinity.
            *rgb++ = clamped(y + ((v * 360) >> 8));
            *rgb++ = clamped(y - ((u * 88 + v * 184) >> 8));
            *rgb++ = clamped(y + ((u * 455) >> 8));
        }
    }
}

size_t semiplanarBytes(uint32_t width, uint32_t height)
{
    const std::string resolution = "resolution " + std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) {
        throw std::invalid_argument("Cannot convert the YUV image: the sensor reports the " + resolution);
    }
    const std::string limit = PictureLimits::exceeded(width, height, 3);
    if (!limit.empty()) {
        throw std::invalid_argument(t_common::BoardLimits::refusal("The sensor's " + resolution, limit,
                                                                   "the YUV image was not converted"));
    }
    return 2 * static_cast<size_t>(width) * height;
}

QByteArray ppmFromSemiplanar(const QByteArray& yuv, uint32_t width, uint32_t height)
{
    // The limits keep each side within the conversion's 16 bits and the
    // image within a QByteArray.
    static_assert(t_common::BoardLimits::pictureSide <= 0xFFFF, "a side must fit the conversion's 16 bits");
    static_assert(3 * t_common::BoardLimits::picturePixels < std::numeric_limits<int>::max() - 64,
                  "an RGB image within the limits must fit a QByteArray");
    const size_t needed = semiplanarBytes(width, height);
    const size_t pixels = static_cast<size_t>(width) * height;
    if (static_cast<size_t>(yuv.size()) < needed) {
        throw std::invalid_argument("Cannot convert the YUV image: it holds " + std::to_string(yuv.size()) +
                                    " bytes, " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs " + std::to_string(needed));
    }
    const QByteArray header = QByteArray("P6\n") + QByteArray::number(width) + " " + QByteArray::number(height) +
                              "\n255\n";
    QByteArray ppm(header.size() + static_cast<int>(3 * pixels), Qt::Uninitialized);
    std::copy(header.begin(), header.end(), ppm.begin());
    // The conversion only reads its input.
    convert_semiplanar_to_rgb24_buffer(reinterpret_cast<uint8_t*>(const_cast<char*>(yuv.constData())),
                                       reinterpret_cast<uint8_t*>(ppm.data() + header.size()), 4,
                                       static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    return ppm;
}
