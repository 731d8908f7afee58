#pragma once

#include <cstddef>
#include <cstdint>

// Records and enumerations of the ISP software's own interface that the
// auto-control and colour modules ship to the board as their raw bytes
// (little-endian, natural alignment of a 64-bit build). Every enumeration is
// 32 bits wide with a fixed underlying type, so any value the board sends is
// a valid one. Value-initialise the records (`FotrixCprocConfig_t config{}`)
// so that padding and unused union bytes travel as zero bytes.

// A 32-bit flag of the engine.
enum bool_t : int32_t {
    BOOL_FALSE = 0,
    BOOL_TRUE = 1,
};

// Auto focus.

enum FotrixAfSearchAlgorithm_e : int32_t {
    FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_INVALID = 0,
    FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE = 1,
    FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE = 2,
    FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING = 3,
    FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_MAX = 4,
};
typedef enum FotrixAfSearchAlgorithm_e FotrixAfSearchAlgorithm_t;

// White balance.

// 3×3 colour-correction (cross-talk) matrix, row by row.
typedef struct FotrixCcMatrix_s {
    float Coeff[9];
} FotrixCcMatrix_t;

typedef struct FotrixCcOffset_s {
    int16_t Red;
    int16_t Green;
    int16_t Blue;
} FotrixCcOffset_t;

typedef struct FotrixWbGains_s {
    float Red;
    float GreenR;
    float GreenB;
    float Blue;
} FotrixWbGains_t;

// Colour processing.

// Limited range of ITU-R BT.601 (16..240) or full range (0..255).
enum VistrelCprocChrominanceRangeOut_e : int32_t {
    VISTREL_CPROC_CHROM_RANGE_OUT_INVALID = 0,
    VISTREL_CPROC_CHROM_RANGE_OUT_BT601 = 1,
    VISTREL_CPROC_CHROM_RANGE_OUT_FULL_RANGE = 2,
    VISTREL_CPROC_CHROM_RANGE_OUT_MAX = 3,
};
// The engine's own spelling of the alias.
typedef enum VistrelCprocChrominanceRangeOut_e VistrelCprocChrominaceRangeOut_t;

// BT.601 16..235 or full range 0..255.
enum VistrelCprocLuminanceRangeOut_e : int32_t {
    VISTREL_CPROC_LUM_RANGE_OUT_INVALID = 0,
    VISTREL_CPROC_LUM_RANGE_OUT_BT601 = 1,
    VISTREL_CPROC_LUM_RANGE_OUT_FULL_RANGE = 2,
    VISTREL_CPROC_LUM_RANGE_OUT_MAX = 3,
};
typedef enum VistrelCprocLuminanceRangeOut_e VistrelCprocLuminanceRangeOut_t;

// BT.601 64..940 or full range 0..1023 (10-bit input).
enum VistrelCprocLuminanceRangeIn_e : int32_t {
    VISTREL_CPROC_LUM_RANGE_IN_INVALID = 0,
    VISTREL_CPROC_LUM_RANGE_IN_BT601 = 1,
    VISTREL_CPROC_LUM_RANGE_IN_FULL_RANGE = 2,
    VISTREL_CPROC_LUM_RANGE_IN_MAX = 3,
};
typedef enum VistrelCprocLuminanceRangeIn_e VistrelCprocLuminanceRangeIn_t;

// 28 bytes.
typedef struct FotrixCprocConfig_s {
    VistrelCprocChrominaceRangeOut_t ChromaOut;
    VistrelCprocLuminanceRangeOut_t LumaOut;
    VistrelCprocLuminanceRangeIn_t LumaIn;
    float contrast;
    int8_t brightness;
    float saturation;
    float hue;
} FotrixCprocConfig_t;

// Image effects.

enum VistrelIeMode_e : int32_t {
    VISTREL_IE_MODE_INVALID = 0,
    VISTREL_IE_MODE_GRAYSCALE = 1,
    VISTREL_IE_MODE_NEGATIVE = 2,
    VISTREL_IE_MODE_SEPIA = 3,
    VISTREL_IE_MODE_COLOR = 4,
    VISTREL_IE_MODE_EMBOSS = 5,
    VISTREL_IE_MODE_SKETCH = 6,
    VISTREL_IE_MODE_SHARPEN = 7,
    VISTREL_IE_MODE_MAX = 8,
};
typedef enum VistrelIeMode_e VistrelIeMode_t;

// Clipping range of the chrominance: BT.601 16..240, full range 0..255.
enum VistrelIeRange_e : int32_t {
    VISTREL_IE_RANGE_INVALID = 0,
    VISTREL_IE_RANGE_BT601 = 1,
    VISTREL_IE_RANGE_FULL_RANGE = 2,
    VISTREL_IE_RANG_MAX = 3,
};
typedef enum VistrelIeRange_e VistrelIeRange_t;

// The colour channels the colour-selection effect keeps.
enum VistrelIeColorSelection_e : int32_t {
    VISTREL_IE_COLOR_SELECTION_INVALID = 0,
    VISTREL_IE_COLOR_SELECTION_RGB = 1,
    VISTREL_IE_COLOR_SELECTION_B = 2,
    VISTREL_IE_COLOR_SELECTION_G = 3,
    VISTREL_IE_COLOR_SELECTION_GB = 4,
    VISTREL_IE_COLOR_SELECTION_R = 5,
    VISTREL_IE_COLOR_SELECTION_RB = 6,
    VISTREL_IE_COLOR_SELECTION_RG = 7,
    VISTREL_IE_COLOR_SELECTION_MAX = 8,
};
typedef enum VistrelIeColorSelection_e VistrelIeColorSelection_t;

// 20 bytes; the member of `ModeConfig` in use follows `mode` (grey scale and
// negative use none).
typedef struct VistrelIeConfig_s {
    VistrelIeMode_t mode;
    VistrelIeRange_t range;
    union ModeConfig_u {
        struct Sepia_s {
            uint8_t TintCb;
            uint8_t TintCr;
        } Sepia;
        struct ColorSelection_s {
            VistrelIeColorSelection_t col_selection;
            uint8_t col_threshold;
        } ColorSelection;
        struct Emboss_s {
            int8_t coeff[9];
        } Emboss;
        struct Sketch_s {
            int8_t coeff[9];
        } Sketch;
        struct Sharpen_s {
            uint8_t factor;
            uint8_t threshold;
            int8_t coeff[9];
        } Sharpen;
    } ModeConfig;
} VistrelIeConfig_t;

// Lens shading.

// 2376 bytes: the sector grid and the four 17 × 17 gain tables, row by row
// (entry row × 17 + column).
typedef struct FotrixLscConfig_s {
    struct {
        uint16_t LscXGradTbl[8];
        uint16_t LscYGradTbl[8];
        uint16_t LscXSizeTbl[8];
        uint16_t LscYSizeTbl[8];
    } grid;
    struct {
        uint16_t LscRDataTbl[289];
        uint16_t LscGRDataTbl[289];
        uint16_t LscGBDataTbl[289];
        uint16_t LscBDataTbl[289];
    } gain;
} FotrixLscConfig_t;

// RGB-IR.

enum FotrixRgbirOutBpt_e : int32_t {
    FOTRIX_RGBIR_OUT_BPT_RGGB = 0,
    FOTRIX_RGBIR_OUT_BPT_GRBG = 1,
    FOTRIX_RGBIR_OUT_BPT_GBRG = 2,
    FOTRIX_RGBIR_OUT_BPT_BGGR = 3,
};
typedef enum FotrixRgbirOutBpt_e FotrixRgbirOutBpt_t;

// The order of the colour and infrared pixels in the 2 × 2 cell.
enum FotrixRgbirBpt_e : int32_t {
    FOTRIX_RGBIR_BPT_BGGIR = 0,
    FOTRIX_RGBIR_BPT_GRIRG = 1,
    FOTRIX_RGBIR_BPT_RGGIR = 2,
    FOTRIX_RGBIR_BPT_GBIRG = 3,
    FOTRIX_RGBIR_BPT_GIRRG = 4,
    FOTRIX_RGBIR_BPT_IRGGB = 5,
    FOTRIX_RGBIR_BPT_GIRBG = 6,
    FOTRIX_RGBIR_BPT_IRGGR = 7,
    FOTRIX_RGBIR_BPT_RGIRB = 8,
    FOTRIX_RGBIR_BPT_GRBIR = 9,
    FOTRIX_RGBIR_BPT_IRBRG = 10,
    FOTRIX_RGBIR_BPT_BIRGR = 11,
    FOTRIX_RGBIR_BPT_BGIRR = 12,
    FOTRIX_RGBIR_BPT_GBRIR = 13,
    FOTRIX_RGBIR_BPT_IRRBG = 14,
    FOTRIX_RGBIR_BPT_RIRGB = 15,
};
typedef enum FotrixRgbirBpt_e FotrixRgbirBpt_t;

enum FotrixRgbirFiltMode_e : int32_t {
    FOTRIX_RGBIR_GREEN_FILT_STATIC = 0,
    FOTRIX_RGBIR_GREEN_FILT_DYNAMIC = 1,
};
typedef enum FotrixRgbirFiltMode_e FotrixRgbirFiltMode_t;

// Super-impose.

struct PicBufMetaData_s;
typedef struct PicBufMetaData_s PicBufMetaData_t;

enum FotrixSimpMode_e : int32_t {
    FOTRIX_SIMP_MODE_INVALID = 0,
    FOTRIX_SIMP_MODE_OVERLAY = 1,
    FOTRIX_SIMP_MODE_KEYCOLORING = 2,
    FOTRIX_SIMP_MODE_MAX = 3,
};
typedef enum FotrixSimpMode_e FotrixSimpMode_t;

// 24 bytes. `pPicBuffer` is a pointer-sized slot of the board's; an address
// of this program means nothing there, so it stays null.
typedef struct FotrixSimpConfig_s {
    FotrixSimpMode_t Mode;
    union SimpModeConfig_u {
        // Where the picture's top-left corner lies in the output image.
        struct Overlay_s {
            uint32_t OffsetX;
            uint32_t OffsetY;
        } Overlay;
        // The key colour.
        struct KeyColoring_s {
            uint8_t Y;
            uint8_t Cb;
            uint8_t Cr;
        } KeyColoring;
    } SimpModeConfig;
    PicBufMetaData_t* pPicBuffer;
} FotrixSimpConfig_t;

static_assert(sizeof(bool_t) == 4 && sizeof(FotrixAfSearchAlgorithm_t) == 4, "32-bit enumerations");

static_assert(sizeof(FotrixCcMatrix_t) == 36 && sizeof(FotrixCcOffset_t) == 6 && sizeof(FotrixWbGains_t) == 16,
              "white-balance layout");
static_assert(offsetof(FotrixCcOffset_t, Green) == 2 && offsetof(FotrixCcOffset_t, Blue) == 4,
              "white-balance layout");
static_assert(offsetof(FotrixWbGains_t, GreenR) == 4 && offsetof(FotrixWbGains_t, GreenB) == 8 &&
                  offsetof(FotrixWbGains_t, Blue) == 12,
              "white-balance layout");

static_assert(sizeof(FotrixCprocConfig_t) == 28, "colour-processing layout");
static_assert(offsetof(FotrixCprocConfig_t, ChromaOut) == 0 && offsetof(FotrixCprocConfig_t, LumaOut) == 4 &&
                  offsetof(FotrixCprocConfig_t, LumaIn) == 8 && offsetof(FotrixCprocConfig_t, contrast) == 12 &&
                  offsetof(FotrixCprocConfig_t, brightness) == 16 &&
                  offsetof(FotrixCprocConfig_t, saturation) == 20 && offsetof(FotrixCprocConfig_t, hue) == 24,
              "colour-processing layout");

static_assert(sizeof(VistrelIeConfig_t) == 20, "image-effects layout");
static_assert(offsetof(VistrelIeConfig_t, mode) == 0 && offsetof(VistrelIeConfig_t, range) == 4 &&
                  offsetof(VistrelIeConfig_t, ModeConfig) == 8,
              "image-effects layout");
static_assert(offsetof(VistrelIeConfig_t, ModeConfig.Sepia.TintCb) == 8 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Sepia.TintCr) == 9 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.ColorSelection.col_selection) == 8 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.ColorSelection.col_threshold) == 12 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Emboss.coeff) == 8 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Sketch.coeff) == 8 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Sharpen.factor) == 8 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Sharpen.threshold) == 9 &&
                  offsetof(VistrelIeConfig_t, ModeConfig.Sharpen.coeff) == 10,
              "image-effects layout");

static_assert(sizeof(FotrixLscConfig_t) == 2376, "lens-shading layout");
static_assert(offsetof(FotrixLscConfig_t, grid.LscXGradTbl) == 0 &&
                  offsetof(FotrixLscConfig_t, grid.LscYGradTbl) == 16 &&
                  offsetof(FotrixLscConfig_t, grid.LscXSizeTbl) == 32 &&
                  offsetof(FotrixLscConfig_t, grid.LscYSizeTbl) == 48 &&
                  offsetof(FotrixLscConfig_t, gain.LscRDataTbl) == 64 &&
                  offsetof(FotrixLscConfig_t, gain.LscGRDataTbl) == 642 &&
                  offsetof(FotrixLscConfig_t, gain.LscGBDataTbl) == 1220 &&
                  offsetof(FotrixLscConfig_t, gain.LscBDataTbl) == 1798,
              "lens-shading layout");

static_assert(sizeof(FotrixSimpConfig_t) == 24, "super-impose layout");
static_assert(offsetof(FotrixSimpConfig_t, Mode) == 0 && offsetof(FotrixSimpConfig_t, SimpModeConfig) == 4 &&
                  offsetof(FotrixSimpConfig_t, SimpModeConfig.Overlay.OffsetX) == 4 &&
                  offsetof(FotrixSimpConfig_t, SimpModeConfig.Overlay.OffsetY) == 8 &&
                  offsetof(FotrixSimpConfig_t, SimpModeConfig.KeyColoring.Y) == 4 &&
                  offsetof(FotrixSimpConfig_t, SimpModeConfig.KeyColoring.Cb) == 5 &&
                  offsetof(FotrixSimpConfig_t, SimpModeConfig.KeyColoring.Cr) == 6 &&
                  offsetof(FotrixSimpConfig_t, pPicBuffer) == 16,
              "super-impose layout");
