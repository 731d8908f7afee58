/*
 * Declares the RGB-IR requests: six codes in this module's block and a fixed-layout Config record
 * that configGet and configSet exchange whole. The static_asserts below pin the record's size and
 * every field offset, so a change to a field's type or order stops the build instead of silently
 * moving bytes.
 */
#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// RGB-IR: the stage that turns the raw data of an RGB-IR sensor into an
// ordinary Bayer pattern; its configuration and on/off state.
class REST_API Rgbir : public Engine {
public:
    enum {
        // The module's codes start at its number times Step; ConfigGet is Begin + 1 and End is
        // Begin + 6.
        Begin = Engine::Rgbir * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // 216 bytes under "config".
    struct Config {
        // Each bool_t here takes 4 bytes, as the offsets 0, 4, 8, 12 and 16 show.
        bool_t enable;
        bool_t enable_ir_raw_out;
        bool_t part1Enable;
        bool_t part2Enable;
        bool_t rcccEnable;
        uint8_t dmscThreshold;
        uint8_t stageSelect;
        // dmscThreshold and stageSelect fill bytes 20 and 21, so two padding bytes come before
        // this field at 24.
        FotrixRgbirOutBpt_t outRgbBpt;
        FotrixRgbirBpt_t rgbirBpt;
        FotrixRgbirFiltMode_t filtMode;
        bool_t filtEnable;
        double irSigmas;
        uint32_t ir_threshold;
        uint32_t l_threshold;
        uint16_t bls_r;
        uint16_t bls_g;
        uint16_t bls_b;
        uint16_t bls_ir;
        double gain_r;
        double gain_g;
        double gain_b;
        double gain_ir;
        // 3 rows by 4 columns, row by row.
        double cc_mtx[12];
        uint16_t width;
        uint16_t height;
        // dpccTh ends at 204 and dpccMidTh at 212; the four bytes after that are tail padding up
        // to 216.
        uint16_t dpccTh[4];
        uint16_t dpccMidTh[4];
    };

    Rgbir& configGet(Config& config);
    Rgbir& configSet(const Config& config);
    Rgbir& enableGet(bool& isEnable);
    Rgbir& enableSet(bool isEnable);
};

static_assert(sizeof(Rgbir::Config) == 216, "RGB-IR layout");
static_assert(offsetof(Rgbir::Config, enable) == 0 && offsetof(Rgbir::Config, enable_ir_raw_out) == 4 &&
                  offsetof(Rgbir::Config, part1Enable) == 8 && offsetof(Rgbir::Config, part2Enable) == 12 &&
                  offsetof(Rgbir::Config, rcccEnable) == 16 && offsetof(Rgbir::Config, dmscThreshold) == 20 &&
                  offsetof(Rgbir::Config, stageSelect) == 21 && offsetof(Rgbir::Config, outRgbBpt) == 24 &&
                  offsetof(Rgbir::Config, rgbirBpt) == 28 && offsetof(Rgbir::Config, filtMode) == 32 &&
                  offsetof(Rgbir::Config, filtEnable) == 36 && offsetof(Rgbir::Config, irSigmas) == 40 &&
                  offsetof(Rgbir::Config, ir_threshold) == 48 && offsetof(Rgbir::Config, l_threshold) == 52,
              "RGB-IR layout");
static_assert(offsetof(Rgbir::Config, bls_r) == 56 && offsetof(Rgbir::Config, bls_g) == 58 &&
                  offsetof(Rgbir::Config, bls_b) == 60 && offsetof(Rgbir::Config, bls_ir) == 62 &&
                  offsetof(Rgbir::Config, gain_r) == 64 && offsetof(Rgbir::Config, gain_g) == 72 &&
                  offsetof(Rgbir::Config, gain_b) == 80 && offsetof(Rgbir::Config, gain_ir) == 88 &&
                  offsetof(Rgbir::Config, cc_mtx) == 96 && offsetof(Rgbir::Config, cc_mtx[4]) == 128 &&
                  offsetof(Rgbir::Config, width) == 192 && offsetof(Rgbir::Config, height) == 194 &&
                  offsetof(Rgbir::Config, dpccTh) == 196 && offsetof(Rgbir::Config, dpccMidTh) == 204,
              "RGB-IR layout");

}  // namespace rest
