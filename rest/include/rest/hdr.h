/*
 * Declares the HDR stitching module's request numbers, its hardware generations, one record layout
 * per generation gathered in a union, and a status union. The static asserts at the end pin every
 * size and offset, so any change to a field that would move bytes stops the build. Each request
 * method takes a Generation, so the board knows which union member is meant. A Status comes back
 * unchanged from statusGet.
 */
#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace rest {

// HDR stitching of a multi-exposure sensor in its four generations (1, 1.2,
// 2 and 2 lite). The union of their records always travels whole (376
// bytes); "generation" tells the board which member is meant.
class REST_API Hdr : public Engine {
public:
    // The enumerators count up from Begin, so ConfigGet is Begin + 1 and End is Begin + 7; they
    // are the request "id" values, and adding one in the middle renumbers every later command the
    // board receives.
    enum {
        Begin = Engine::Hdr * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        StatusGet,
        End,
    };

    // Sent as the integer "generation": V1 0, V1_2 1, V2 2, V2_LITE 3; VMax is the count of
    // generations, not a real one.
    enum Generation : int32_t {
        V1 = 0,
        V1_2,
        V2,
        V2_LITE,
        VMax,
    };

    // The union is as large as its biggest member, V2 at 372 bytes, rounded up to the 8-byte
    // alignment that the doubles in V1_2 impose, which gives 376.
    union Config {
        // 8 bytes.
        struct V1 {
            float exposureRatio;
            int32_t extensionBit;
        };

        // 56 bytes.
        struct V1_2 {
            // Sum equals the number of real modes, matching the two entries of `parameters`.
            enum Mode : int32_t {
                LongShort = 0,
                LongShortVeryShort = 1,
                Sum = 2,
            };

            // 24 bytes (the name is spelled so).
            struct Parampeter {
                // The transition range of the combination.
                struct Range {
                    double begin;
                    double end;
                };

                // A float and an int32 fill bytes 0 to 8, so the double-aligned Range starts at 8
                // with no padding: 4 + 4 + 16 = 24 bytes.
                float exposureRatio;
                int32_t extensionBit;
                Range trans;
            };

            // The HDR 1.2 page keeps its base frame here (long 0, short 1).
            Mode mode;
            // [0] long-short, [1] long-short-very-short.
            Parampeter parameters[2];
        };

        // 372 bytes.
        struct V2 {
            // The pre-filter of the stitching, 100 bytes.
            struct Dpf {
                // The floats start at offset 4 whatever room Bool takes, as the asserts pin.
                Bool dpf_enable;
                float gain;
                float gradient;
                float offset;
                float min;
                float div;
                float sigma_g;
                float sigma_rb;
                // Eight 4-byte fields fill bytes 0 to 32, and 17 curve values add 68, giving 100.
                uint32_t noise_curve[17];
            };

            // Motion and dark-area thresholds of the de-ghosting, 152 bytes
            // ("ls": long-short, "lsvs": long-short-very-short).
            struct Deghost {
                // The two flags fit in the first 4 bytes, since motion_weight sits at 4; then 12
                // bytes of single values and eight 16-byte threshold arrays give 4 + 8 + 12 + 128
                // = 152.
                Bool motion_enable[2];
                uint32_t motion_weight[2];
                uint32_t motion_weight_short;
                uint32_t motion_sat_threshold;
                uint32_t motion_weight_update_threshold;
                uint32_t motion_lower_threshold_ls[4];
                uint32_t motion_upper_threshold_ls[4];
                uint32_t motion_lower_threshold_lsvs[4];
                uint32_t motion_upper_threshold_lsvs[4];
                uint32_t dark_lower_threshold_ls[4];
                uint32_t dark_upper_threshold_ls[4];
                uint32_t dark_lower_threshold_lsvs[4];
                uint32_t dark_upper_threshold_lsvs[4];
            };

            // A one-byte field followed by three padding bytes, so stitching_mode lands at 4;
            // because the padding is shipped, records should be value-initialised.
            uint8_t bypass_select;
            uint32_t stitching_mode;
            // Again one byte and three padding bytes before ratio at 12.
            uint8_t base_frame;
            float ratio[2];
            // Four pairs of floats, 32 bytes, from offset 20 to 52.
            float trans_range[4][2];
            float extend_bit[2];
            uint32_t color_weight[3];
            uint32_t bls_long[4];
            uint32_t bls_short[4];
            uint32_t bls_very_short[4];
            // dpf fills 120 to 220 and deghost 220 to 372, the record's end.
            Dpf dpf;
            Deghost deghost;
        };

        // 172 bytes.
        struct V2_LITE {
            // As in V2, three padding bytes follow, so bls begins at 4.
            uint8_t bypass_select;
            uint32_t bls[4];
            // dgain_enable sits at 20 and the 4×4 gains fill 24 to 88.
            Bool dgain_enable;
            float dgain[4][4];
            uint32_t color_weight[3];
            uint32_t stitching_mode;
            uint8_t base_frame;
            float ratio[2];
            // Six pairs of floats, 48 bytes, from 116 to 164; extend_bit then closes the record at
            // 172.
            float trans_range[6][2];
            float extend_bit[2];
        };

        V1 v1;
        V1_2 v1_2;
        V2 v2;
        V2_LITE v2_lite;
    };

    // The board names no key for the frame mode and statusGet leaves the
    // status as it is, so a new status starts in the two-frame mode: the
    // HDR 1.2 page reads it after the call either way.
    union Status {
        struct V1_2 {
            enum Mode : int32_t {
                _2Dol = 0,
                _3Dol = 1,
            };

            Mode mode = _2Dol;
        };

        // The default member initialiser makes v1_2 the active member, so a default-constructed
        // Status holds _2Dol.
        V1_2 v1_2{};
    };

    Hdr& configGet(Config& config, Generation generation);
    Hdr& configSet(const Config& config, Generation generation);
    Hdr& enableGet(bool& isEnable, Generation generation);
    Hdr& enableSet(bool isEnable, Generation generation);
    Hdr& reset(Generation generation);
    // Asks the board for the module's status; the reply is checked, and
    // `status` keeps what the caller put in it.
    Hdr& statusGet(Status& status, Generation generation);
};

static_assert(sizeof(Hdr::Config::V1) == 8 && offsetof(Hdr::Config::V1, extensionBit) == 4, "HDR 1 layout");

static_assert(sizeof(Hdr::Config::V1_2::Parampeter) == 24 &&
                  offsetof(Hdr::Config::V1_2::Parampeter, extensionBit) == 4 &&
                  offsetof(Hdr::Config::V1_2::Parampeter, trans) == 8 &&
                  offsetof(Hdr::Config::V1_2::Parampeter::Range, end) == 8,
              "HDR 1.2 parameter layout");
// mode takes 4 bytes, then 4 padding bytes come before the double-aligned parameters, so entry 0
// starts at 8 and entry 1 at 32, and 8 + 2 × 24 = 56.
static_assert(sizeof(Hdr::Config::V1_2) == 56 && offsetof(Hdr::Config::V1_2, mode) == 0 &&
                  offsetof(Hdr::Config::V1_2, parameters) == 8 && sizeof(Hdr::Config::V1_2::Mode) == 4,
              "HDR 1.2 layout: parameters at 8 and 32");

static_assert(sizeof(Hdr::Config::V2::Dpf) == 100 && offsetof(Hdr::Config::V2::Dpf, gain) == 4 &&
                  offsetof(Hdr::Config::V2::Dpf, gradient) == 8 && offsetof(Hdr::Config::V2::Dpf, offset) == 12 &&
                  offsetof(Hdr::Config::V2::Dpf, min) == 16 && offsetof(Hdr::Config::V2::Dpf, div) == 20 &&
                  offsetof(Hdr::Config::V2::Dpf, sigma_g) == 24 && offsetof(Hdr::Config::V2::Dpf, sigma_rb) == 28 &&
                  offsetof(Hdr::Config::V2::Dpf, noise_curve) == 32,
              "HDR 2 pre-filter layout");
static_assert(sizeof(Hdr::Config::V2::Deghost) == 152 && offsetof(Hdr::Config::V2::Deghost, motion_weight) == 4 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_weight_short) == 12 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_sat_threshold) == 16 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_weight_update_threshold) == 20 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_lower_threshold_ls) == 24 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_upper_threshold_ls) == 40 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_lower_threshold_lsvs) == 56 &&
                  offsetof(Hdr::Config::V2::Deghost, motion_upper_threshold_lsvs) == 72 &&
                  offsetof(Hdr::Config::V2::Deghost, dark_lower_threshold_ls) == 88 &&
                  offsetof(Hdr::Config::V2::Deghost, dark_upper_threshold_ls) == 104 &&
                  offsetof(Hdr::Config::V2::Deghost, dark_lower_threshold_lsvs) == 120 &&
                  offsetof(Hdr::Config::V2::Deghost, dark_upper_threshold_lsvs) == 136,
              "HDR 2 de-ghosting layout");
static_assert(sizeof(Hdr::Config::V2) == 372 && offsetof(Hdr::Config::V2, stitching_mode) == 4 &&
                  offsetof(Hdr::Config::V2, base_frame) == 8 && offsetof(Hdr::Config::V2, ratio) == 12 &&
                  offsetof(Hdr::Config::V2, trans_range) == 20 && offsetof(Hdr::Config::V2, extend_bit) == 52 &&
                  offsetof(Hdr::Config::V2, color_weight) == 60 && offsetof(Hdr::Config::V2, bls_long) == 72 &&
                  offsetof(Hdr::Config::V2, bls_short) == 88 && offsetof(Hdr::Config::V2, bls_very_short) == 104 &&
                  offsetof(Hdr::Config::V2, dpf) == 120 && offsetof(Hdr::Config::V2, deghost) == 220,
              "HDR 2 layout");

static_assert(sizeof(Hdr::Config::V2_LITE) == 172 && offsetof(Hdr::Config::V2_LITE, bls) == 4 &&
                  offsetof(Hdr::Config::V2_LITE, dgain_enable) == 20 && offsetof(Hdr::Config::V2_LITE, dgain) == 24 &&
                  offsetof(Hdr::Config::V2_LITE, color_weight) == 88 &&
                  offsetof(Hdr::Config::V2_LITE, stitching_mode) == 100 &&
                  offsetof(Hdr::Config::V2_LITE, base_frame) == 104 && offsetof(Hdr::Config::V2_LITE, ratio) == 108 &&
                  offsetof(Hdr::Config::V2_LITE, trans_range) == 116 &&
                  offsetof(Hdr::Config::V2_LITE, extend_bit) == 164,
              "HDR 2 lite layout");

// An alignment of 8 comes from V1_2's doubles; the 4 bytes past V2's 372 are padding that also
// travels.
static_assert(sizeof(Hdr::Config) == 376 && alignof(Hdr::Config) == 8, "HDR union layout");
// Trivially copyable, so a Status can be copied as its 4 bytes.
static_assert(sizeof(Hdr::Status) == 4 && std::is_trivially_copyable_v<Hdr::Status>, "HDR status layout");

}  // namespace rest
