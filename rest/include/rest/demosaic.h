/*
 * Declares the client side of the board's demosaic module in two hardware generations, and each
 * call names the generation it addresses. Config is a union in which the first-generation record
 * (threshold and bypass flag, 2 bytes) is also the base of the second-generation record. Both
 * members therefore share their first two bytes, and a V1 reader of a V2 record sees the same
 * values. The nested structs mirror the board's layout byte for byte, padding included, and the
 * static asserts at the end fail the build if any offset moves.
 */
#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Demosaic, and in its second generation the sharpening, de-moire,
// de-purple, skin-tone and chromatic-aberration stages that run there. The
// union always travels whole (124 bytes).
class REST_API DeMosaic : public Engine {
public:
    // Command ids follow Begin, the module's base in Engine's numbering; End is one past Reset.
    enum {
        Begin = Engine::DeMosaic * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        End,
    };

    // V2 takes the value 1 implicitly, and VMax, 2, follows the last generation.
    enum Generation : int32_t {
        V1 = 0,
        V2,
        VMax,
    };

    // The union is as large as its larger member, V2. A V1 record therefore occupies only its
    // first 2 bytes, and the other 122 keep whatever the caller left in them.
    union Config {
        // 2 bytes.
        struct V1 {
            uint8_t threshold;
            Bool isBypass;
        };

        // 124 bytes; begins with the first generation's record.
        struct V2 : V1 {
            // Both names are spelled so.
            struct InterplationDirectionThreshold {
                // Starts at offset 2, right after the two base bytes; min and max take 2 bytes
                // each and end at 6.
                uint16_t min;
                uint16_t max;
            };

            // Spans 6 to 23. threshold.t1 is one byte but edge.t1 is two, so edge leaves a padding
            // byte at 21 before t1 lands at 22. Changing either width moves every later offset.
            struct Demoire {
                Bool isEnable;
                uint8_t areaThreshold;
                uint8_t saturationShrink;
                struct {
                    uint16_t r2;
                    uint16_t r1;
                    uint8_t t2Shift;
                    uint8_t t1;
                } threshold;
                struct {
                    uint16_t r2;
                    uint16_t r1;
                    uint8_t t2Shift;
                    uint16_t t1;
                } edge;
            };

            // Spans 24 to 47. A padding byte follows isEnable at 24, before the 2-byte factor.
            // Another follows threshold.t2Shift at 38, before t1 at 40.
            struct Sharpen {
                struct Threshold {
                    uint16_t t4Shift;
                    uint16_t t3;
                    uint8_t t2Shift;
                    uint16_t t1;
                };

                struct Ratio {
                    uint16_t r3;
                    uint16_t r2;
                    uint16_t r1;
                };

                Bool isEnable;
                struct {
                    uint16_t black;
                    uint16_t white;
                } factor;
                struct {
                    uint16_t black;
                    uint16_t white;
                } clip;
                Threshold threshold;
                Ratio ratio;
            };

            // Spans 48 to 59. shift1 and shift2 sit at 49 and 50 with no gap, then a padding byte
            // precedes t1 at 52.
            struct SharpenLine {
                struct Ratio {
                    uint16_t r2;
                    uint16_t r1;
                };

                Bool isEnable;
                uint8_t shift1;
                uint8_t shift2;
                uint16_t t1;
                uint16_t strength;
                Ratio ratio;
            };

            // The 3x3 kernel, row by row (`_rc`: row r, column c).
            struct SharpenFilter {
                // Nine bytes from 60 to 68, with the middle coefficient _11 at 64.
                uint8_t _00, _01, _02;
                uint8_t _10, _11, _12;
                uint8_t _20, _21, _22;
            };

            // CbCrMode is 4 bytes with 4-byte alignment. This puts the struct at 72, after three
            // padding bytes behind the kernel, and cbCrMode at 76, behind three more. The enum
            // also gives the whole union its 4-byte alignment.
            struct DePurple {
                enum CbCrMode : int32_t {
                    Off = 0,
                    Red = 1,
                    Blue = 2,
                    RedBlue = 3,
                };

                Bool isEnable;
                CbCrMode cbCrMode;
                uint8_t saturationShrink;
                uint8_t threshold;
            };

            // Bounds of the skin tones (0 to 2047).
            struct Skin {
                // Starts at 84. Each of the three bounds pairs holds max before min, 2 bytes each,
                // covering 86 to 97.
                Bool isEnable;
                struct {
                    uint16_t max2047;
                    uint16_t min2047;
                } cbThreshold, crThreshold, yThreshold;
            };

            // Spans 98 to 119. count sits at 100, then the a, b and c pairs, red before blue, at
            // 104, 108 and 112, and the one-byte x and y pairs at 116 and 118.
            struct Cac {
                struct Count {
                    uint16_t v;
                    uint16_t h;
                };

                struct Normal {
                    uint8_t s;
                    uint8_t f;
                };

                Bool isEnable;
                Count count;
                struct {
                    uint16_t red;
                    uint16_t blue;
                } a, b, c;
                Normal x;
                Normal y;
            };

            // Members follow in this order in the record; reordering them changes the offsets the
            // asserts check and the bytes that travel.
            InterplationDirectionThreshold interplationDirectionThreshold;
            Demoire deMoire;
            Sharpen sharpen;
            SharpenLine sharpenLine;
            SharpenFilter sharpenFilter;
            DePurple dePurple;
            Skin skin;
            Cac cac;
            // denoiseStrength and sharpenSize sit at 120 and 121; two padding bytes round V2 to
            // 124, a multiple of its 4-byte alignment.
            uint8_t denoiseStrength;
            uint8_t sharpenSize;
        };

        V1 v1;
        V2 v2;
    };

    DeMosaic& configGet(Config& config, Generation generation);
    DeMosaic& configSet(const Config& config, Generation generation);
    // "enable" is read as an integer: non-zero is on.
    DeMosaic& enableGet(bool& isEnable, Generation generation);
    DeMosaic& enableSet(bool isEnable, Generation generation);
    DeMosaic& reset(Generation generation);
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(DeMosaic::Config::V1) == 2 && offsetof(DeMosaic::Config::V1, isBypass) == 1, "demosaic 1 layout");
// Offsets from the start of the union.
static_assert(offsetof(DeMosaic::Config::V2, threshold) == 0 && offsetof(DeMosaic::Config::V2, isBypass) == 1 &&
                  offsetof(DeMosaic::Config::V2, interplationDirectionThreshold) == 2 &&
                  offsetof(DeMosaic::Config::V2, interplationDirectionThreshold.max) == 4,
              "demosaic 2 layout: base and interpolation");
static_assert(offsetof(DeMosaic::Config::V2, deMoire) == 6 &&
                  offsetof(DeMosaic::Config::V2, deMoire.areaThreshold) == 7 &&
                  offsetof(DeMosaic::Config::V2, deMoire.saturationShrink) == 8 &&
                  offsetof(DeMosaic::Config::V2, deMoire.threshold.r2) == 10 &&
                  offsetof(DeMosaic::Config::V2, deMoire.threshold.r1) == 12 &&
                  offsetof(DeMosaic::Config::V2, deMoire.threshold.t2Shift) == 14 &&
                  offsetof(DeMosaic::Config::V2, deMoire.threshold.t1) == 15 &&
                  offsetof(DeMosaic::Config::V2, deMoire.edge.r2) == 16 &&
                  offsetof(DeMosaic::Config::V2, deMoire.edge.r1) == 18 &&
                  offsetof(DeMosaic::Config::V2, deMoire.edge.t2Shift) == 20 &&
                  offsetof(DeMosaic::Config::V2, deMoire.edge.t1) == 22,
              "demosaic 2 layout: de-moire");
static_assert(offsetof(DeMosaic::Config::V2, sharpen) == 24 &&
                  offsetof(DeMosaic::Config::V2, sharpen.factor.black) == 26 &&
                  offsetof(DeMosaic::Config::V2, sharpen.factor.white) == 28 &&
                  offsetof(DeMosaic::Config::V2, sharpen.clip.black) == 30 &&
                  offsetof(DeMosaic::Config::V2, sharpen.clip.white) == 32 &&
                  offsetof(DeMosaic::Config::V2, sharpen.threshold.t4Shift) == 34 &&
                  offsetof(DeMosaic::Config::V2, sharpen.threshold.t3) == 36 &&
                  offsetof(DeMosaic::Config::V2, sharpen.threshold.t2Shift) == 38 &&
                  offsetof(DeMosaic::Config::V2, sharpen.threshold.t1) == 40 &&
                  offsetof(DeMosaic::Config::V2, sharpen.ratio.r3) == 42 &&
                  offsetof(DeMosaic::Config::V2, sharpen.ratio.r2) == 44 &&
                  offsetof(DeMosaic::Config::V2, sharpen.ratio.r1) == 46,
              "demosaic 2 layout: sharpening");
static_assert(offsetof(DeMosaic::Config::V2, sharpenLine) == 48 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.shift1) == 49 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.shift2) == 50 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.t1) == 52 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.strength) == 54 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.ratio.r2) == 56 &&
                  offsetof(DeMosaic::Config::V2, sharpenLine.ratio.r1) == 58 &&
                  offsetof(DeMosaic::Config::V2, sharpenFilter._00) == 60 &&
                  offsetof(DeMosaic::Config::V2, sharpenFilter._22) == 68,
              "demosaic 2 layout: line sharpening and kernel");
static_assert(offsetof(DeMosaic::Config::V2, dePurple) == 72 &&
                  offsetof(DeMosaic::Config::V2, dePurple.cbCrMode) == 76 &&
                  offsetof(DeMosaic::Config::V2, dePurple.saturationShrink) == 80 &&
                  offsetof(DeMosaic::Config::V2, dePurple.threshold) == 81 &&
                  sizeof(DeMosaic::Config::V2::DePurple::CbCrMode) == 4,
              "demosaic 2 layout: de-purple");
static_assert(offsetof(DeMosaic::Config::V2, skin) == 84 &&
                  offsetof(DeMosaic::Config::V2, skin.cbThreshold.max2047) == 86 &&
                  offsetof(DeMosaic::Config::V2, skin.cbThreshold.min2047) == 88 &&
                  offsetof(DeMosaic::Config::V2, skin.crThreshold.max2047) == 90 &&
                  offsetof(DeMosaic::Config::V2, skin.crThreshold.min2047) == 92 &&
                  offsetof(DeMosaic::Config::V2, skin.yThreshold.max2047) == 94 &&
                  offsetof(DeMosaic::Config::V2, skin.yThreshold.min2047) == 96,
              "demosaic 2 layout: skin tones");
static_assert(offsetof(DeMosaic::Config::V2, cac) == 98 && offsetof(DeMosaic::Config::V2, cac.count.v) == 100 &&
                  offsetof(DeMosaic::Config::V2, cac.count.h) == 102 &&
                  offsetof(DeMosaic::Config::V2, cac.a.red) == 104 &&
                  offsetof(DeMosaic::Config::V2, cac.a.blue) == 106 &&
                  offsetof(DeMosaic::Config::V2, cac.b.red) == 108 &&
                  offsetof(DeMosaic::Config::V2, cac.b.blue) == 110 &&
                  offsetof(DeMosaic::Config::V2, cac.c.red) == 112 &&
                  offsetof(DeMosaic::Config::V2, cac.c.blue) == 114 && offsetof(DeMosaic::Config::V2, cac.x.s) == 116 &&
                  offsetof(DeMosaic::Config::V2, cac.x.f) == 117 && offsetof(DeMosaic::Config::V2, cac.y.s) == 118 &&
                  offsetof(DeMosaic::Config::V2, cac.y.f) == 119,
              "demosaic 2 layout: chromatic aberration");
static_assert(offsetof(DeMosaic::Config::V2, denoiseStrength) == 120 &&
                  offsetof(DeMosaic::Config::V2, sharpenSize) == 121 && sizeof(DeMosaic::Config::V2) == 124,
              "demosaic 2 layout: tail");
// Confirms the union adds nothing beyond V2, so the whole config is exactly V2's 124 bytes.
static_assert(sizeof(DeMosaic::Config) == 124, "demosaic union layout");
#pragma GCC diagnostic pop

}  // namespace rest
