/*
 * Generates synthetic camera pictures of eight colour bars with a brightness ramp from top to
 * bottom, without any camera. snapshot() writes them as binary PPM (RGB), as a planar luma plane
 * followed by an interleaved chroma plane (YUV), or as a PGM holding a BGGR Bayer mosaic of 8 to
 * 16 bits. Every format samples the same pattern through sampleOf(). snapshotSize() predicts the
 * byte count of a snapshot from the same header text, and pgmHeader() reads the size and maximum
 * value back from a P5 header.
 */
#include "board-sim/picture.h"

#include <cctype>
#include <string>

namespace board_sim {

namespace {

// Eight vertical colour bars: white, yellow, cyan, green, magenta, red,
// blue, black (R, G, B at full scale 255).
const uint8_t Bars[8][3] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0},
};

const uint8_t* barAt(uint32_t column, uint32_t width)
{
    // The product is taken in 64 bits so a large column cannot overflow, and a width of 0 is
    // treated as 1. With width 1920, column 240 gives bar 1 and column 1919 gives 15352 / 1920 =
    // 7.
    const uint32_t bar = static_cast<uint32_t>(static_cast<uint64_t>(column) * 8 / (width == 0 ? 1 : width));
    // Columns at or beyond the width would give an index above 7, so they are clamped to the last
    // bar.
    return Bars[bar > 7 ? 7 : bar];
}

// The colour of a pixel with a brightness ramp from top to bottom.
uint32_t sampleOf(uint32_t row, uint32_t column, uint32_t width, uint32_t height, int channel)
{
    const uint32_t level = barAt(column, width)[channel];
    // The ramp falls from 255 on the top row to 64 on the bottom row; with height 1080, row 0
    // gives 255 and row 1079 gives 64. A height of 0 or 1 uses 255 and avoids dividing by zero.
    const uint32_t ramp = height <= 1 ? 255 : 64 + 191 * (height - 1 - row) / (height - 1);
    // Scales the bar's channel by the ramp, e.g. level 255 at ramp 64 gives 64.
    return level * ramp / 255;
}

// The channel a Bayer site (BGGR) samples: B G / G R.
int bayerChannel(uint32_t row, uint32_t column)
{
    // Even rows alternate blue (2) and green (1), odd rows green (1) and red (0). These indices
    // match the R, G, B order that sampleOf reads from Bars.
    if (row % 2 == 0) {
        return column % 2 == 0 ? 2 : 1;
    }
    return column % 2 == 0 ? 1 : 0;
}

uint8_t clamp(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

struct Rgb8 {
    int r;
    int g;
    int b;
};

Rgb8 rgbOf(uint32_t row, uint32_t column, uint32_t width, uint32_t height)
{
    return {static_cast<int>(sampleOf(row, column, width, height, 0)),
            static_cast<int>(sampleOf(row, column, width, height, 1)),
            static_cast<int>(sampleOf(row, column, width, height, 2))};
}

int bitsOf(Picture::Type type)
{
    // Every type other than Raw08, Raw10 and Raw12 is treated as 16 bits.
    return type == Picture::Raw08 ? 8 : (type == Picture::Raw10 ? 10 : (type == Picture::Raw12 ? 12 : 16));
}

// The text before the samples; YUV has none.
std::string header(Picture::Type type, uint32_t width, uint32_t height)
{
    const std::string size = std::to_string(width) + " " + std::to_string(height) + "\n";
    if (type == Picture::Rgb) {
        return "P6\n" + size + "255\n";
    }
    if (type == Picture::Yuv) {
        return std::string();
    }
    // The maximum value follows the depth, e.g. Raw10 writes 1023.
    return "P5\n" + size + std::to_string((1u << bitsOf(type)) - 1) + "\n";
}

}  // namespace

const char* Picture::extension(Type type)
{
    switch (type) {
    case Rgb:
        return ".ppm";
    case Yuv:
        return ".yuv";
    // All raw types share the PGM extension.
    default:
        return ".pgm";
    }
}

void Picture::snapshot(Type type, uint32_t width, uint32_t height, std::ostream& out)
{
    std::string row;
    // The row buffer is reused for every line. Each loop also stops as soon as the stream fails,
    // so a broken output ends the work early.
    const auto rowWrite = [&out, &row] { out.write(row.data(), static_cast<std::streamsize>(row.size())); };
    out << header(type, width, height);
    if (type == Rgb) {
        // Three bytes per pixel, in R, G, B order.
        row.resize(static_cast<size_t>(width) * 3);
        for (uint32_t y = 0; y < height && out; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    row[static_cast<size_t>(x) * 3 + channel] =
                        static_cast<char>(sampleOf(y, x, width, height, channel));
                }
            }
            rowWrite();
        }
        return;
    }
    if (type == Yuv) {
        // Full-range BT.601; each U,V pair serves two neighbouring pixels.
        row.resize(width);
        for (uint32_t y = 0; y < height && out; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const Rgb8 rgb = rgbOf(y, x, width, height);
                // The weights 77 + 150 + 29 add up to 256, so white (255, 255, 255) gives luma
                // 255.
                row[x] = static_cast<char>(clamp((77 * rgb.r + 150 * rgb.g + 29 * rgb.b) >> 8));
            }
            rowWrite();
        }
        for (uint32_t y = 0; y < height && out; ++y) {
            // The chroma plane has as many rows as the picture. Each row holds U at even columns
            // and V at odd columns, both taken from the even pixel. With an odd width the last
            // byte stays at the neutral 128.
            row.assign(width, static_cast<char>(128));
            for (uint32_t x = 0; x + 1 < width; x += 2) {
                const Rgb8 rgb = rgbOf(y, x, width, height);
                // For the blue bar at full ramp (0, 0, 255), U is 128 + (32640 >> 8) = 255, and V
                // is 128 + (-5355 >> 8) = 107, since the right shift of a negative sum rounds
                // down.
                row[x] = static_cast<char>(clamp(128 + ((-43 * rgb.r - 85 * rgb.g + 128 * rgb.b) >> 8)));
                row[x + 1] = static_cast<char>(clamp(128 + ((128 * rgb.r - 107 * rgb.g - 21 * rgb.b) >> 8)));
            }
            rowWrite();
        }
        return;
    }

    const int bits = bitsOf(type);
    const uint32_t maxValue = (1u << bits) - 1;
    const size_t sampleBytes = bits == 8 ? 1 : 2;
    row.resize(static_cast<size_t>(width) * sampleBytes);
    for (uint32_t y = 0; y < height && out; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Rescales 0..255 to the depth's range; for Raw10, 128 becomes 128 * 1023 / 255 = 513.
            const uint32_t value = sampleOf(y, x, width, height, bayerChannel(y, x)) * maxValue / 255;
            if (sampleBytes == 1) {
                row[x] = static_cast<char>(value);
            } else {
                // PGM samples wider than a byte are big-endian.
                row[static_cast<size_t>(x) * 2] = static_cast<char>(value >> 8);
                row[static_cast<size_t>(x) * 2 + 1] = static_cast<char>(value & 0xFF);
            }
        }
        rowWrite();
    }
}

uint64_t Picture::snapshotSize(Type type, uint32_t width, uint32_t height)
{
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    // YUV keeps this 2: one luma byte plus one chroma byte per pixel, matching the two planes
    // snapshot() writes.
    uint64_t bytesPerPixel = 2;
    if (type == Rgb) {
        bytesPerPixel = 3;
    } else if (type != Yuv) {
        bytesPerPixel = bitsOf(type) == 8 ? 1 : 2;
    }
    // The header is rebuilt just to count it, so the size matches snapshot() exactly. RGB 4×2
    // gives "P6\n4 2\n255\n" (11 bytes) + 24 = 35.
    return header(type, width, height).size() + pixels * bytesPerPixel;
}

std::optional<Picture::Header> Picture::pgmHeader(const std::string& content)
{
    // Only the binary graymap magic P5 is accepted.
    if (content.size() < 2 || content[0] != 'P' || content[1] != '5') {
        return std::nullopt;
    }
    size_t at = 2;
    uint64_t numbers[3] = {};
    // Width, height and maximum value, read in that order.
    for (uint64_t& number : numbers) {
        // White space and comments before each number.
        for (;;) {
            while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at]))) {
                ++at;
            }
            // A comment runs to the end of its line, then the loop skips white space again, so
            // several comments may sit between numbers.
            if (at < content.size() && content[at] == '#') {
                while (at < content.size() && content[at] != '\n') {
                    ++at;
                }
                continue;
            }
            break;
        }
        // A number must begin here; anything else, or the end of the text, rejects the header.
        if (at >= content.size() || !std::isdigit(static_cast<unsigned char>(content[at]))) {
            return std::nullopt;
        }
        while (at < content.size() && std::isdigit(static_cast<unsigned char>(content[at]))) {
            number = number * 10 + static_cast<uint64_t>(content[at] - '0');
            // Checked after each digit, which keeps the 64-bit accumulator from overflowing and
            // makes the later narrowing to uint32_t exact.
            if (number > 0xFFFFFFFFu) {
                return std::nullopt;
            }
            ++at;
        }
    }
    // A zero width, height or maximum value is refused, as is a maximum above 65535, the widest a
    // PGM sample can hold.
    if (numbers[0] == 0 || numbers[1] == 0 || numbers[2] == 0 || numbers[2] > 65535) {
        return std::nullopt;
    }
    Header header;
    header.width = static_cast<uint32_t>(numbers[0]);
    header.height = static_cast<uint32_t>(numbers[1]);
    header.maxValue = static_cast<uint32_t>(numbers[2]);
    return header;
}

}  // namespace board_sim
