#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// Colour adjustment: a brightness or saturation curve of S or parabolic
// shape, the on/off state and the table of the board's auto algorithm.
class REST_API Ca : public Engine {
public:
    enum {
        Begin = Engine::Ca * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        TableGet,
        TableSet,
        End,
    };

    // 32 bytes under "config".
    struct Config {
        enum Curve : int32_t {
            S = 0,
            Parabolic = 1,
        };

        // What the curve adjusts.
        enum Mode : int32_t {
            Brightness = 0,
            Saturation = 1,
            BrightnessSaturation = 2,
        };

        Curve curve;
        Mode mode;
        int32_t curveSInflection;
        int32_t curveSExponent;
        double curveParabolicFactor;
        // The board's auto algorithm drives the module.
        Bool isAuto;
    };

    Ca& configGet(Config& config);
    Ca& configSet(const Config& config);
    Ca& enableGet(bool& isEnable);
    Ca& enableSet(bool isEnable);
    // The table travels unchanged under "table"; a reply without it gives null.
    Ca& tableGet(Json::Value& jTable);
    Ca& tableSet(const Json::Value& jTable);
};

static_assert(sizeof(Ca::Config) == 32, "CA layout");
static_assert(offsetof(Ca::Config, curve) == 0 && offsetof(Ca::Config, mode) == 4 &&
                  offsetof(Ca::Config, curveSInflection) == 8 && offsetof(Ca::Config, curveSExponent) == 12 &&
                  offsetof(Ca::Config, curveParabolicFactor) == 16 && offsetof(Ca::Config, isAuto) == 24,
              "CA layout");

}  // namespace rest
