#include "board-sim/picture.h"

#include <cctype>

namespace board_sim {

namespace {

// Eight vertical colour bars: white, yellow, cyan, green, magenta, red,
// blue, black (R, G, B at full scale 255).
const uint8_t Bars[8][3] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0},
};

const uint8_t* barAt(uint32_t column, uint32_t width)
{
    const uint32_t bar = static_cast<uint32_t>(static_cast<uint64_t>(column) * 8 / (width == 0 ? 1 : width));
    return Bars[bar > 7 ? 7 : bar];
}

// The colour of a pixel with a brightness ramp from top to bottom.
uint32_t sampleOf(uint32_t row, uint32_t column, uint32_t width, uint32_t height, int channel)
{
    const uint32_t level = barAt(column, width)[channel];
    const uint32_t ramp = height <= 1 ? 255 : 64 + 191 * (height - 1 - row) / (height - 1);
    return level * ramp / 255;
}

// The channel a Bayer site (BGGR) samples: B G / G R.
int bayerChannel(uint32_t row, uint32_t column)
{
    if (row % 2 == 0) {
        return column % 2 == 0 ? 2 : 1;
    }
    return column % 2 == 0 ? 1 : 0;
}

uint8_t clamp(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

const char* Picture::extension(Type type)
{
    switch (type) {
    case Rgb:
        return ".ppm";
    case Yuv:
        return ".yuv";
    default:
        return ".pgm";
    }
}

std::string Picture::snapshot(Type type, uint32_t width, uint32_t height)
{
    std::string content;
    if (type == Rgb) {
        content = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        content.reserve(content.size() + static_cast<size_t>(width) * height * 3);
        for (uint32_t row = 0; row < height; ++row) {
            for (uint32_t column = 0; column < width; ++column) {
                for (int channel = 0; channel < 3; ++channel) {
                    content.push_back(static_cast<char>(sampleOf(row, column, width, height, channel)));
                }
            }
        }
        return content;
    }
    if (type == Yuv) {
        // Full-range BT.601; each U,V pair serves two neighbouring pixels.
        const size_t lumaSize = static_cast<size_t>(width) * height;
        content.assign(lumaSize * 2, '\0');
        for (uint32_t row = 0; row < height; ++row) {
            for (uint32_t column = 0; column < width; ++column) {
                const int r = static_cast<int>(sampleOf(row, column, width, height, 0));
                const int g = static_cast<int>(sampleOf(row, column, width, height, 1));
                const int b = static_cast<int>(sampleOf(row, column, width, height, 2));
                const size_t at = static_cast<size_t>(row) * width + column;
                content[at] = static_cast<char>(clamp((77 * r + 150 * g + 29 * b) >> 8));
                if (column % 2 == 0) {
                    const size_t pair = lumaSize + static_cast<size_t>(row) * (width / 2 * 2) + column;
                    if (pair + 1 < content.size()) {
                        content[pair] = static_cast<char>(clamp(128 + ((-43 * r - 85 * g + 128 * b) >> 8)));
                        content[pair + 1] = static_cast<char>(clamp(128 + ((128 * r - 107 * g - 21 * b) >> 8)));
                    }
                }
            }
        }
        return content;
    }

    const int bits = type == Raw08 ? 8 : (type == Raw10 ? 10 : (type == Raw12 ? 12 : 16));
    const uint32_t maxValue = (1u << bits) - 1;
    content = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(maxValue) + "\n";
    content.reserve(content.size() + static_cast<size_t>(width) * height * (bits == 8 ? 1 : 2));
    for (uint32_t row = 0; row < height; ++row) {
        for (uint32_t column = 0; column < width; ++column) {
            const uint32_t value = sampleOf(row, column, width, height, bayerChannel(row, column)) * maxValue / 255;
            if (bits == 8) {
                content.push_back(static_cast<char>(value));
            } else {
                // PGM samples wider than a byte are big-endian.
                content.push_back(static_cast<char>(value >> 8));
                content.push_back(static_cast<char>(value & 0xFF));
            }
        }
    }
    return content;
}

std::optional<Picture::Header> Picture::pgmHeader(const std::string& content)
{
    if (content.size() < 2 || content[0] != 'P' || content[1] != '5') {
        return std::nullopt;
    }
    size_t at = 2;
    uint64_t numbers[3] = {};
    for (uint64_t& number : numbers) {
        // White space and comments before each number.
        for (;;) {
            while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at]))) {
                ++at;
            }
            if (at < content.size() && content[at] == '#') {
                while (at < content.size() && content[at] != '\n') {
                    ++at;
                }
                continue;
            }
            break;
        }
        if (at >= content.size() || !std::isdigit(static_cast<unsigned char>(content[at]))) {
            return std::nullopt;
        }
        while (at < content.size() && std::isdigit(static_cast<unsigned char>(content[at]))) {
            number = number * 10 + static_cast<uint64_t>(content[at] - '0');
            if (number > 0xFFFFFFFFu) {
                return std::nullopt;
            }
            ++at;
        }
    }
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
