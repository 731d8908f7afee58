/*
 * Declares the request ids, the generation selector and the 64-byte configuration union of the 3D
 * noise-reduction module, with static asserts that fix each member's offset. Every method takes
 * the generation as its last argument. All three records carry the Auto flag and double level of
 * the 16-byte head, but generation 1 has it at the union's start, while generations 3 and 3.2 nest
 * it in a `tnr` record behind an outer flag, so there it lies at offsets 8 and 16.
 */
#pragma once

#include "rest/bool.h"
#include "rest/engine.h"
#include "rest/gain-status.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// 3D (temporal) noise reduction in generations 1, 3 and 3.2. The union
// always travels whole (64 bytes).
class REST_API Dnr3 : public Engine {
public:
    // Engine::Dnr3 is 40016, so Begin is 4001600, ConfigGet 4001601 and TableSet 4001608, with End
    // at 4001609.
    enum {
        Begin = Engine::Dnr3 * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        StatusGet,
        TableGet,
        TableSet,
        End,
    };

    // The enumerators name hardware generations, the values count from 0:
    // generation 3.2 is sent as 2.
    enum Generation : int32_t {
        V1 = 0,
        V3,
        V3_2,
        // VMax is the count of generations, 3, not a generation itself.
        VMax,
    };

    union Config {
        // 16 bytes; the level is a double here.
        struct Abstract {
            // Seven padding bytes follow this flag, so that the double lands at offset 8.
            Bool isAuto;
            double autoLevel;
        };

        // 32 bytes.
        struct V1 : Abstract {
            int32_t deltaFactor;
            int32_t motionFactor;
            // Ends at offset 28; four bytes of tail padding bring the record to 32, a multiple of
            // the double's alignment.
            int32_t strength;
        };

        // 40 bytes.
        struct V3 {
            // Derived from the 16-byte head, so its own members start 16 bytes into the Tnr, which
            // is 24 from the union's start once V3 places the Tnr at 8.
            struct Tnr : Abstract {
                Bool isEnable;
                // One padding byte after isEnable puts this 16-bit field at 26.
                uint16_t filterLength;
                uint8_t filterLength2;
                uint8_t motionSlope;
                uint16_t noiseLevel;
                uint8_t sadWeight;
            };

            // Seven padding bytes follow, because the Tnr's double gives it 8-byte alignment.
            Bool isEnableNoiseCurve;
            Tnr tnr;
        };

        // 64 bytes.
        struct V3_2 {
            struct Tnr : Abstract {
                Bool tnrEn;
                Bool motionDilateEn;
                Bool motionErodeEn;
                Bool pregammaEn;
                uint32_t filterLen;
                uint32_t filterLen2;
                uint16_t thrMotionSlope;
                uint16_t noiseLevel;
                // Three padding bytes follow, so the 32-bit noiselevelA lands at 44.
                uint8_t sadWeight;
                uint32_t noiselevelA;
                uint32_t noiselevelB;
                uint16_t strength;
                uint8_t rangeH;
                uint8_t rangeV;
                uint8_t dilateH;
                uint8_t preweight;
                Bool lumaCompEn;
                // The members are spelled "Slop".
                uint8_t lumaPixelSlop;
                uint8_t lumaPixelSlopShift;
                uint8_t lumaPixelSlopMin;
                // The last member, at 62; one byte of padding rounds the Tnr to 56 bytes and V3_2
                // to 64, the union's size.
                uint8_t lumaPixelValShift;
            };

            Bool enable;
            Tnr tnr;
        };

        V1 v1;
        V3 v3;
        // The largest member: v1 leaves bytes 32 to 63 unused and v3 bytes 40 to 63, yet the union
        // still travels as 64 bytes.
        V3_2 v3_2;
    };

    using Status = GainStatus;

    Dnr3& configGet(Config& config, Generation generation);
    Dnr3& configSet(const Config& config, Generation generation);
    Dnr3& enableGet(bool& isEnable, Generation generation);
    Dnr3& enableSet(bool isEnable, Generation generation);
    Dnr3& reset(Generation generation);
    Dnr3& statusGet(Status& status, Generation generation);
    // The auto-algorithm table, passed through unchanged.
    Dnr3& tableGet(Json::Value& jTable, Generation generation);
    Dnr3& tableSet(const Json::Value& jTable, Generation generation);
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Dnr3::Config::Abstract) == 16 && offsetof(Dnr3::Config::Abstract, autoLevel) == 8,
              "3D noise reduction base layout");
static_assert(sizeof(Dnr3::Config::V1) == 32 && offsetof(Dnr3::Config::V1, deltaFactor) == 16 &&
                  offsetof(Dnr3::Config::V1, motionFactor) == 20 && offsetof(Dnr3::Config::V1, strength) == 24,
              "3D noise reduction 1 layout");
// Offsets from the start of the union.
static_assert(sizeof(Dnr3::Config::V3) == 40 && offsetof(Dnr3::Config::V3, tnr) == 8 &&
                  offsetof(Dnr3::Config::V3, tnr.isAuto) == 8 && offsetof(Dnr3::Config::V3, tnr.autoLevel) == 16 &&
                  offsetof(Dnr3::Config::V3, tnr.isEnable) == 24 &&
                  offsetof(Dnr3::Config::V3, tnr.filterLength) == 26 &&
                  offsetof(Dnr3::Config::V3, tnr.filterLength2) == 28 &&
                  offsetof(Dnr3::Config::V3, tnr.motionSlope) == 29 &&
                  offsetof(Dnr3::Config::V3, tnr.noiseLevel) == 30 && offsetof(Dnr3::Config::V3, tnr.sadWeight) == 32,
              "3D noise reduction 3 layout");
static_assert(
    sizeof(Dnr3::Config::V3_2) == 64 && offsetof(Dnr3::Config::V3_2, tnr) == 8 &&
        offsetof(Dnr3::Config::V3_2, tnr.autoLevel) == 16 && offsetof(Dnr3::Config::V3_2, tnr.tnrEn) == 24 &&
        offsetof(Dnr3::Config::V3_2, tnr.motionDilateEn) == 25 &&
        offsetof(Dnr3::Config::V3_2, tnr.motionErodeEn) == 26 && offsetof(Dnr3::Config::V3_2, tnr.pregammaEn) == 27 &&
        offsetof(Dnr3::Config::V3_2, tnr.filterLen) == 28 && offsetof(Dnr3::Config::V3_2, tnr.filterLen2) == 32 &&
        offsetof(Dnr3::Config::V3_2, tnr.thrMotionSlope) == 36 && offsetof(Dnr3::Config::V3_2, tnr.noiseLevel) == 38 &&
        offsetof(Dnr3::Config::V3_2, tnr.sadWeight) == 40 && offsetof(Dnr3::Config::V3_2, tnr.noiselevelA) == 44 &&
        offsetof(Dnr3::Config::V3_2, tnr.noiselevelB) == 48 && offsetof(Dnr3::Config::V3_2, tnr.strength) == 52 &&
        offsetof(Dnr3::Config::V3_2, tnr.rangeH) == 54 && offsetof(Dnr3::Config::V3_2, tnr.rangeV) == 55 &&
        offsetof(Dnr3::Config::V3_2, tnr.dilateH) == 56 && offsetof(Dnr3::Config::V3_2, tnr.preweight) == 57 &&
        offsetof(Dnr3::Config::V3_2, tnr.lumaCompEn) == 58 && offsetof(Dnr3::Config::V3_2, tnr.lumaPixelSlop) == 59 &&
        offsetof(Dnr3::Config::V3_2, tnr.lumaPixelSlopShift) == 60 &&
        offsetof(Dnr3::Config::V3_2, tnr.lumaPixelSlopMin) == 61 &&
        offsetof(Dnr3::Config::V3_2, tnr.lumaPixelValShift) == 62,
    "3D noise reduction 3.2 layout");
// The union's 64 bytes are exactly V3_2's, so growing that record changes the payload size for all
// three generations.
static_assert(sizeof(Dnr3::Config) == 64, "3D noise reduction union layout");
#pragma GCC diagnostic pop

}  // namespace rest
