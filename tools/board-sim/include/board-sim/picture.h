#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace board_sim {

// Synthetic snapshots and the headers of the board's test images.
class Picture {
public:
    // Snapshot types: RAW08, RAW10, RAW12, RAW16, RGB, YUV.
    enum Type { Raw08 = 0, Raw10, Raw12, Raw16, Rgb, Yuv, TypeCount };

    // Writes the file content of a snapshot of `type` and size to `out`,
    // row by row: a PGM (P5; 16-bit samples for RAW10 to RAW16) of a Bayer
    // colour-bar pattern, a PPM (P6) of colour bars, or semi-planar YUV (the
    // luma plane, then one row of U,V pairs per pixel row; with an odd width
    // the last byte of such a row is a neutral 128).
    static void snapshot(Type type, uint32_t width, uint32_t height, std::ostream& out);
    // The number of bytes that snapshot() writes.
    static uint64_t snapshotSize(Type type, uint32_t width, uint32_t height);
    // ".pgm", ".ppm" or ".yuv".
    static const char* extension(Type type);

    struct Header {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t maxValue = 0;
    };
    // The header of a binary PGM (P5) image; nothing for anything else.
    static std::optional<Header> pgmHeader(const std::string& content);
};

}  // namespace board_sim
