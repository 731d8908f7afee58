#pragma once

#include "rest/engine.h"

#include <cstdint>
#include <utility>

namespace rest {

// Auto video stabilisation: the parameters of the damping function (and,
// read only, its points as the board reports them), the on/off state and
// the status (displacement and offset), all as named keys.
class REST_API Avs : public Engine {
public:
    enum {
        Begin = Engine::Avs * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        StatusGet,
        End,
    };

    enum { DampPointsMax = 50 };

    // In memory only. The six parameters travel both ways; `dampCount`, `x`
    // and `y` only come from the board ("count", and "x" and "y" as the
    // Base64 text of 50 little-endian doubles each).
    struct Config {
        // Damping function from the parameters (true) or from the explicit
        // interpolation points (false).
        bool isUseParams;
        float acceleration;
        float baseGain;
        float fallOff;
        uint16_t numItpPoints;
        float theta;
        // Valid points in `x` and `y`, at most 50.
        int32_t dampCount;
        double x[DampPointsMax];
        double y[DampPointsMax];
    };

    // In memory only; each pair is (x, y).
    struct Status {
        std::pair<int16_t, int16_t> displacement;
        std::pair<int16_t, int16_t> offset;
    };

    Avs& configGet(Config& config);
    Avs& configSet(const Config& config);
    Avs& enableGet(bool& isEnable);
    Avs& enableSet(bool isEnable);
    Avs& statusGet(Status& status);
};

static_assert(sizeof(Avs::Config::x) == 400 && sizeof(Avs::Config::y) == 400, "50 doubles travel as 400 bytes");

}  // namespace rest
