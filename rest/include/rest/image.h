/*
 * Describes the board's picture-buffer record, its type and layout enumerations, plane records and
 * a union of plane sets, in the exact byte layout the static asserts pin for the "metadata" field.
 * rest::Image then sends a file name and the bit-alignment flag, and fills that record from the
 * reply. Config is both the input and the output of load.
 */
#pragma once

#include "rest/abstract.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The board's description of a picture buffer (160 bytes under "metadata").
// Pointer members are address slots of the board; they are never followed.

enum PicBufType_e : int32_t {
    PIC_BUF_TYPE_INVALID = 0,
    PIC_BUF_TYPE_DATA = 8,
    PIC_BUF_TYPE_RAW8 = 16,
    PIC_BUF_TYPE_RAW16 = 17,
    PIC_BUF_TYPE_RAW10 = 18,
    PIC_BUF_TYPE_RAW12 = 19,
    PIC_BUF_TYPE_RAW14 = 20,
    PIC_BUF_TYPE_JPEG = 32,
    PIC_BUF_TYPE_YCbCr444 = 48,
    PIC_BUF_TYPE_YCbCr422 = 49,
    PIC_BUF_TYPE_YCbCr420 = 50,
    PIC_BUF_TYPE_YCbCr400 = 51,
    PIC_BUF_TYPE_YCbCr32 = 63,
    PIC_BUF_TYPE_RGB888 = 64,
    PIC_BUF_TYPE_RGB666 = 65,
    PIC_BUF_TYPE_RGB565 = 66,
    PIC_BUF_TYPE_RGB32 = 79,
    PIC_BUF_TYPE_META = 80,
    _PIC_BUF_TYPE_DUMMY_ = 81,
};
typedef enum PicBufType_e PicBufType_t;

enum PicBufLayout_e : int32_t {
    PIC_BUF_LAYOUT_INVALID = 0,
    PIC_BUF_LAYOUT_COMBINED = 16,
    PIC_BUF_LAYOUT_BAYER_RGRGGBGB = 17,
    PIC_BUF_LAYOUT_BAYER_GRGRBGBG = 18,
    PIC_BUF_LAYOUT_BAYER_GBGBRGRG = 19,
    PIC_BUF_LAYOUT_BAYER_BGBGGRGR = 20,
    PIC_BUF_LAYOUT_SEMIPLANAR = 32,
    PIC_BUF_LAYOUT_PLANAR = 48,
    PIC_BUF_LAYOUT_META_DATA = 64,
    _PIC_BUF_LAYOUT_DUMMY_ = 65,
};
typedef enum PicBufLayout_e PicBufLayout_t;

// 32 bytes.
struct BufIdentity {
    // Five 4-byte fields fill 20 bytes, then 4 padding bytes put ipl_address on an 8-byte boundary
    // at 24, giving 32.
    uint32_t buff_address;
    uint32_t buff_size;
    int32_t width;
    int32_t height;
    int32_t format;
    uint64_t ipl_address;
};

// One plane of a picture, 32 bytes.
typedef struct PicBufPlane_s {
    // The asserts need this pointer to be 8 bytes, since BaseAddress is pinned at 8; after the
    // one-byte align mode at 24, seven padding bytes round the plane up to 32.
    uint8_t* pData;
    uint32_t BaseAddress;
    uint32_t PicWidthPixel;
    uint32_t PicWidthBytes;
    uint32_t PicHeightPixel;
    uint8_t PixelDataAlignMode;
} PicBufPlane_t;

typedef struct PicBufMetaData_s {
    // Offsets run Type 0, Layout 4, Align 8, then 4 padding bytes, TimeStampUs 16, pNext3D 24,
    // buf_id 32 and Data 64; 64 + 96 = 160.
    PicBufType_t Type;
    PicBufLayout_t Layout;
    uint32_t Align;
    int64_t TimeStampUs;
    struct PicBufMetaData_s* pNext3D;
    BufIdentity buf_id;

    // The planes; the member that applies follows `Type` and `Layout`.
    union Data_u {
        struct {
            uint8_t* pData;
            uint32_t BaseAddress;
            uint32_t DataSize;
        } data;
        struct {
            uint8_t* pData;
            uint32_t BaseAddress;
            uint32_t DataSize;
        } meta;
        PicBufPlane_t raw;
        struct {
            // After the pointer come HeaderSize at 8 and 4 padding bytes, so pData sits at 16,
            // BaseAddress at 24 and DataSize at 28.
            uint8_t* pHeader;
            uint32_t HeaderSize;
            uint8_t* pData;
            uint32_t BaseAddress;
            uint32_t DataSize;
        } jpeg;
        union {
            struct {
                PicBufPlane_t Y;
            } combined;
            struct {
                PicBufPlane_t Y;
                PicBufPlane_t CbCr;
                // The width byte follows the two planes at offset 64.
                uint8_t bitWidth;
            } semiplanar;
            struct {
                PicBufPlane_t Y;
                PicBufPlane_t Cb;
                PicBufPlane_t Cr;
            } planar;
        } YCbCr;
        union {
            struct {
                PicBufPlane_t RGB;
            } combined;
            struct {
                PicBufPlane_t R;
                PicBufPlane_t G;
                PicBufPlane_t B;
            } planar;
        } RGB;
    } Data;
} PicBufMetaData_t;

static_assert(sizeof(BufIdentity) == 32 && offsetof(BufIdentity, format) == 16 &&
                  offsetof(BufIdentity, ipl_address) == 24,
              "buffer identity layout");
static_assert(sizeof(PicBufPlane_t) == 32 && offsetof(PicBufPlane_t, BaseAddress) == 8 &&
                  offsetof(PicBufPlane_t, PicWidthPixel) == 12 && offsetof(PicBufPlane_t, PicWidthBytes) == 16 &&
                  offsetof(PicBufPlane_t, PicHeightPixel) == 20 && offsetof(PicBufPlane_t, PixelDataAlignMode) == 24,
              "plane layout");
static_assert(sizeof(PicBufMetaData_s::Data_u) == 96, "plane union layout");
static_assert(offsetof(PicBufMetaData_s::Data_u, jpeg.HeaderSize) == 8 &&
                  offsetof(PicBufMetaData_s::Data_u, jpeg.pData) == 16 &&
                  offsetof(PicBufMetaData_s::Data_u, jpeg.BaseAddress) == 24 &&
                  offsetof(PicBufMetaData_s::Data_u, jpeg.DataSize) == 28 &&
                  offsetof(PicBufMetaData_s::Data_u, data.DataSize) == 12 &&
                  offsetof(PicBufMetaData_s::Data_u, YCbCr.semiplanar.CbCr) == 32 &&
                  offsetof(PicBufMetaData_s::Data_u, YCbCr.semiplanar.bitWidth) == 64 &&
                  offsetof(PicBufMetaData_s::Data_u, YCbCr.planar.Cr) == 64 &&
                  offsetof(PicBufMetaData_s::Data_u, RGB.planar.B) == 64,
              "plane union layout");
static_assert(sizeof(PicBufMetaData_t) == 160, "picture buffer layout");
static_assert(offsetof(PicBufMetaData_t, Layout) == 4 && offsetof(PicBufMetaData_t, Align) == 8 &&
                  offsetof(PicBufMetaData_t, TimeStampUs) == 16 && offsetof(PicBufMetaData_t, pNext3D) == 24 &&
                  offsetof(PicBufMetaData_t, buf_id) == 32 && offsetof(PicBufMetaData_t, Data) == 64,
              "picture buffer layout");

namespace rest {

// Makes a picture file on the board the input of the ISP.
class REST_API Image : public Abstract {
public:
    // Load is Begin + 1, the request "id" of load.
    enum {
        Begin = Abstract::Image * Abstract::Step,
        Load,
        End,
    };

    // Not shipped whole: `isLsb` goes as "is.lsb", `metaData` comes back.
    struct Config {
        // metaData() value-initialises the whole record, so every address slot, count and padding
        // byte starts as zero until a reply fills it.
        Config() : metaData(), isLsb(false) {}

        PicBufMetaData_t metaData;
        // The picture's pixel values are aligned to the least significant bit.
        bool isLsb;
    };

    // The file name and config.isLsb go out and config.metaData is overwritten from the reply; the
    // record is the caller's, not kept by Image.
    Image& load(const std::string& filename, Config& config);
};

}  // namespace rest
