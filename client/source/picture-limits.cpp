/*
 * Checks a picture's size against the board's limits. The side is checked first, then the total
 * pixel count, then the decoded byte size. It returns a text naming the first limit passed, or an
 * empty string when the picture fits.
 */
#include "picture-limits.h"

#include "board-limits.h"

using t_common::BoardLimits;

std::string PictureLimits::exceeded(int64_t width, int64_t height, int64_t bytesPerPixel)
{
    if (width > BoardLimits::pictureSide || height > BoardLimits::pictureSide) {
        return std::to_string(BoardLimits::pictureSide) + " pixels a side";
    }
    const int64_t pixels = width * height;
    if (pixels > BoardLimits::picturePixels) {
        return std::to_string(BoardLimits::picturePixels) + " pixels in all";
    }
    // Megabytes shift left by 20 to give bytes, so 4 becomes 4194304. The product is worked out in
    // 64 bits.
    if (pixels * bytesPerPixel > int64_t(BoardLimits::pictureMegabytes) << 20) {
        return BoardLimits::bytesText(size_t(BoardLimits::pictureMegabytes) << 20) + " for the decoded picture";
    }
    return std::string();
}
