/*
 * Declares the request ids, the generation selector and the 32-byte configuration union of the 2D
 * noise-reduction module, with static asserts that fix its byte layout. Every method takes the
 * generation as its last argument, beside the record, flag, status or table it exchanges. Both
 * generation records begin with the same 8-byte head holding the Auto flag and level, so those sit
 * at the same offsets whichever record is in use.
 */
#pragma once

#include "rest/bool.h"
#include "rest/engine.h"
#include "rest/gain-status.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// 2D (spatial) noise reduction in generations 1 and 5. The union always
// travels whole (32 bytes).
class REST_API Dnr2 : public Engine {
public:
    // Request ids run on from the module's base: Engine::Dnr2 is 40015, so Begin is 4001500,
    // ConfigGet 4001501 and TableSet 4001508, with End at 4001509, one past the last.
    enum {
        Begin = Engine::Dnr2 * Engine::Step,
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
    // generation 5 is sent as 1.
    enum Generation : int32_t {
        V1 = 0,
        V5,
        // VMax is the count of generations, 2, not a generation itself.
        VMax,
    };

    union Config {
        // 8 bytes.
        struct Abstract {
            // Three padding bytes follow this one-byte flag, which puts the 32-bit level at offset
            // 4.
            Bool isAuto;
            int32_t autoLevel;
        };

        // 24 bytes.
        struct V1 : Abstract {
            int32_t denoisePregammaStrength;
            // An integer at offset 12 here, while the generation-5 member of the same name is a
            // double at 16, so the two never share bytes across the union.
            int32_t denoiseStrength;
            double sigma;
        };

        // 32 bytes.
        struct V5 : Abstract {
            struct BlendOpacity {
                int32_t _static;
                int32_t moving;
            };

            BlendOpacity blendOpacity;
            // The page's "Blending Slope".
            double denoiseStrength;
            double sigma;
        };

        // Generation 1 fills only 24 of the union's 32 bytes; the last 8 still travel with the
        // record.
        V1 v1;
        V5 v5;
    };

    using Status = GainStatus;

    Dnr2& configGet(Config& config, Generation generation);
    Dnr2& configSet(const Config& config, Generation generation);
    Dnr2& enableGet(bool& isEnable, Generation generation);
    Dnr2& enableSet(bool isEnable, Generation generation);
    Dnr2& reset(Generation generation);
    Dnr2& statusGet(Status& status, Generation generation);
    // The auto-algorithm table, passed through unchanged.
    Dnr2& tableGet(Json::Value& jTable, Generation generation);
    Dnr2& tableSet(const Json::Value& jTable, Generation generation);
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The derived records hold members of both base and derived class, so they are not
// standard-layout, which is why the offsetof warning is silenced around these checks.
static_assert(sizeof(Dnr2::Config::Abstract) == 8 && offsetof(Dnr2::Config::Abstract, autoLevel) == 4,
              "2D noise reduction base layout");
static_assert(sizeof(Dnr2::Config::V1) == 24 && offsetof(Dnr2::Config::V1, denoisePregammaStrength) == 8 &&
                  offsetof(Dnr2::Config::V1, denoiseStrength) == 12 && offsetof(Dnr2::Config::V1, sigma) == 16,
              "2D noise reduction 1 layout");
static_assert(sizeof(Dnr2::Config::V5) == 32 && offsetof(Dnr2::Config::V5, blendOpacity._static) == 8 &&
                  offsetof(Dnr2::Config::V5, blendOpacity.moving) == 12 &&
                  offsetof(Dnr2::Config::V5, denoiseStrength) == 16 && offsetof(Dnr2::Config::V5, sigma) == 24,
              "2D noise reduction 5 layout");
static_assert(sizeof(Dnr2::Config) == 32, "2D noise reduction union layout");
#pragma GCC diagnostic pop

}  // namespace rest
