#pragma once

#include <cstdint>
#include <string>

// The bounds of a picture that lumidesk decodes or makes from what a board
// sent (a capture shown in the image viewer, the RGB image of a YUV
// capture), checked on its size alone, before a pixel is allocated:
// t_common::BoardLimits::pictureSide for each side,
// BoardLimits::picturePixels in all, and BoardLimits::pictureMegabytes for
// the decoded image.
class PictureLimits {
public:
    // The limit that a picture of `width` x `height` pixels, of
    // `bytesPerPixel` bytes each once decoded, exceeds, as a message names
    // it ("16384 pixels a side"); empty when it is within every limit.
    static std::string exceeded(int64_t width, int64_t height, int64_t bytesPerPixel);
};
