#pragma once

#include "rest/bool.h"

#include <cstddef>
#include <cstdint>

// Records of the ISP software's interface that the WDR and edge-enhancement
// requests ship as their bytes (little-endian, natural alignment).

// The WDR curve of generation 1: 33 points, 100 bytes.
struct FotrixWdrCurve_s {
    // Output level of each point (12 bits, 0 to 4095).
    uint16_t Ym[33];
    // Per point, the exponent of its step along the input axis.
    uint8_t dY[33];
};
typedef struct FotrixWdrCurve_s FotrixWdrCurve_t;

// Colour format of the edge enhancement's input.
enum VistrelIspEeInputDataFormatSelect_e : int32_t {
    VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_INVALID = 0,
    VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_RGB = 1,
    VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_YUV = 2,
    VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_MAX = 3,
};
typedef enum VistrelIspEeInputDataFormatSelect_e VistrelIspEeInputDataFormatSelect_t;

// The edge-enhancement parameters, 16 bytes.
struct FotrixEeConfig_s {
    rest::Bool enabled;
    uint8_t strength;
    uint16_t yUpGain;
    uint16_t yDownGain;
    uint16_t uvGain;
    uint16_t edgeGain;
    uint8_t srcStrength;
    VistrelIspEeInputDataFormatSelect_t inputDataFormatSelect;
};
typedef struct FotrixEeConfig_s FotrixEeConfig_t;

static_assert(sizeof(FotrixWdrCurve_s) == 100 && alignof(FotrixWdrCurve_s) == 2, "WDR curve layout");
static_assert(offsetof(FotrixWdrCurve_s, Ym) == 0 && offsetof(FotrixWdrCurve_s, dY) == 66, "WDR curve layout");

static_assert(sizeof(VistrelIspEeInputDataFormatSelect_t) == 4, "a 32-bit enumeration");
static_assert(sizeof(FotrixEeConfig_s) == 16, "edge-enhancement layout");
static_assert(offsetof(FotrixEeConfig_s, enabled) == 0 && offsetof(FotrixEeConfig_s, strength) == 1 &&
                  offsetof(FotrixEeConfig_s, yUpGain) == 2 && offsetof(FotrixEeConfig_s, yDownGain) == 4 &&
                  offsetof(FotrixEeConfig_s, uvGain) == 6 && offsetof(FotrixEeConfig_s, edgeGain) == 8 &&
                  offsetof(FotrixEeConfig_s, srcStrength) == 10 &&
                  offsetof(FotrixEeConfig_s, inputDataFormatSelect) == 12,
              "edge-enhancement layout");
