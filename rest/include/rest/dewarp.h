#pragma once

#include "rest/abstract.h"
#include "rest/bool.h"

#include <cstddef>
#include <cstdint>

// The parameters of the board's dewarp block, as its driver lays them out.

struct dewarp_resolution {
    uint32_t width;
    uint32_t height;
    uint32_t format;
    uint32_t enable;
};

struct dewarp_buffer_size {
    uint32_t width;
    uint32_t height;
};

// The colour of pixels that fall outside the source.
struct dewarp_single_pixel {
    unsigned char Y;
    unsigned char U;
    unsigned char V;
};

struct scaler_crop_size {
    uint32_t left;
    uint32_t right;
    uint32_t top;
    uint32_t bottom;
};

struct scaler_format_conv_settings {
    uint32_t in_format;
    uint32_t out_format;
};

struct scaler_mi_settings {
    rest::Bool enable;
    uint32_t out_format;
    uint32_t width;
    uint32_t height;
};

// 260 bytes.
struct dewarp_parameters {
    dewarp_resolution input_res[2];
    dewarp_resolution output_res[4];
    dewarp_buffer_size roi_start;
    dewarp_single_pixel boundary_pixel;
    uint32_t scale_factor;
    uint32_t split_horizon_line;
    uint32_t split_vertical_line_up;
    uint32_t split_vertical_line_down;
    uint32_t dewarp_type;
    rest::Bool hflip;
    rest::Bool vflip;
    rest::Bool bypass;
    uint32_t scaler_inputSelect;
    scaler_crop_size scaler_cropSize[3];
    scaler_format_conv_settings scaler_format_conv[3];
    rest::Bool scaler_enableResizeOutput[3];
    scaler_mi_settings mi_settings[3];
};

// One lens map, 224 bytes. The user map itself travels beside the record.
struct dewarp_distortion_map {
    uint32_t index;
    uint32_t userMapSize;
    double camera_matrix[9];
    double perspective_matrix[9];
    double distortion_coeff[8];
    // An address slot; its 8 bytes travel as they are and mean nothing to
    // the board.
    uint32_t* pUserMap;
};

static_assert(sizeof(dewarp_resolution) == 16 && sizeof(dewarp_buffer_size) == 8 && sizeof(dewarp_single_pixel) == 3 &&
                  sizeof(scaler_crop_size) == 16 && sizeof(scaler_format_conv_settings) == 8,
              "dewarp layout");
static_assert(sizeof(scaler_mi_settings) == 16 && offsetof(scaler_mi_settings, out_format) == 4 &&
                  offsetof(scaler_mi_settings, width) == 8 && offsetof(scaler_mi_settings, height) == 12,
              "scaler output layout");
static_assert(sizeof(dewarp_parameters) == 260, "dewarp parameters layout");
static_assert(offsetof(dewarp_parameters, output_res) == 32 && offsetof(dewarp_parameters, roi_start) == 96 &&
                  offsetof(dewarp_parameters, boundary_pixel) == 104 &&
                  offsetof(dewarp_parameters, scale_factor) == 108 &&
                  offsetof(dewarp_parameters, split_horizon_line) == 112 &&
                  offsetof(dewarp_parameters, split_vertical_line_up) == 116 &&
                  offsetof(dewarp_parameters, split_vertical_line_down) == 120 &&
                  offsetof(dewarp_parameters, dewarp_type) == 124 && offsetof(dewarp_parameters, hflip) == 128 &&
                  offsetof(dewarp_parameters, vflip) == 129 && offsetof(dewarp_parameters, bypass) == 130 &&
                  offsetof(dewarp_parameters, scaler_inputSelect) == 132 &&
                  offsetof(dewarp_parameters, scaler_cropSize) == 136 &&
                  offsetof(dewarp_parameters, scaler_format_conv) == 184 &&
                  offsetof(dewarp_parameters, scaler_enableResizeOutput) == 208 &&
                  offsetof(dewarp_parameters, mi_settings) == 212,
              "dewarp parameters layout");
static_assert(sizeof(dewarp_distortion_map) == 224 && offsetof(dewarp_distortion_map, userMapSize) == 4 &&
                  offsetof(dewarp_distortion_map, camera_matrix) == 8 &&
                  offsetof(dewarp_distortion_map, perspective_matrix) == 80 &&
                  offsetof(dewarp_distortion_map, distortion_coeff) == 152 &&
                  offsetof(dewarp_distortion_map, pUserMap) == 216,
              "distortion map layout");

namespace rest {

// The board's dewarp block: its configuration, with the sampled user map
// beside it, and its on/off state.
class REST_API Dewarp : public Abstract {
public:
    enum {
        Begin = Abstract::Dewarp * Abstract::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // 712 bytes under "config". Constructed with the defaults of the
    // built-in calibration (1920 × 1080, dewarp type 8, ...).
    struct Config {
        Config();

        dewarp_parameters params;
        dewarp_distortion_map distortionMap[2];
    };

    // The user map arrives in a new buffer from calloc (`userMapSize` bytes,
    // possibly 0) that the caller releases with free(). A null `ppUserMap`
    // raises std::invalid_argument before anything is sent.
    Dewarp& configGet(Config& config, void** ppUserMap, uint32_t& userMapSize);
    // Sends the `userMapSize` bytes at `pUserMap` under "map" (the empty
    // text for 0 bytes, whatever `pUserMap` is).
    Dewarp& configSet(const Config& config, void* pUserMap, uint32_t userMapSize);
    Dewarp& enableGet(bool& isEnable);
    Dewarp& enableSet(bool isEnable);
};

static_assert(sizeof(Dewarp::Config) == 712 && offsetof(Dewarp::Config, distortionMap) == 264, "dewarp layout");

}  // namespace rest
