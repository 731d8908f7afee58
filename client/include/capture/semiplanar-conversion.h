#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// Converts one semi-planar YUV image (8-bit samples: `width` x `height`
// luma bytes row by row, then interleaved U,V pairs, one pair for two
// neighbouring pixels) into 3 x `width` x `height` bytes of R, G, B.
// Mode 4: `width` / 2 pairs for every pixel row (2 x width x height bytes
// in all); mode 5: `width` / 4 pairs per pixel row. Other modes write
// nothing. The caller makes sure both buffers are large enough. Rows are
// converted on the threads of Qt's global thread pool.
void convert_semiplanar_to_rgb24_buffer(uint8_t* yuv, uint8_t* rgb, uint8_t mode, uint16_t width, uint16_t height);

// The bytes of a mode-4 YUV image of `width` x `height` (2 x width x
// height); std::invalid_argument when a side is 0, or when the RGB image
// made of it would exceed a limit of PictureLimits (the sensor's resolution
// comes from the board).
size_t semiplanarBytes(uint32_t width, uint32_t height);

// The mode-4 YUV image `yuv` at `width` x `height` as a picture to show
// (QImage::Format_RGB32, whose pixels a QPixmap takes as they are), with
// the very same R, G, B as convert_semiplanar_to_rgb24_buffer.
// std::invalid_argument, before anything is allocated, when
// semiplanarBytes refuses the resolution or `yuv` holds fewer bytes than
// it needs; std::runtime_error when there is no memory for the picture.
QImage imageFromSemiplanar(const QByteArray& yuv, uint32_t width, uint32_t height);

// A binary PPM image ("P6") of an image made by imageFromSemiplanar.
QByteArray ppmOf(const QImage& image);
