#pragma once

#include "rest/engine.h"

#include <cstdint>

namespace rest {

// The denoising prefilter: its strength curve and the weights of the green
// and the red/blue pixels, as seven named keys.
class REST_API Dpf : public Engine {
public:
    enum {
        Begin = Engine::Dpf * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // Memory only; each member travels under its own key.
    struct Config {
        bool isAdaptive;       // "adaptive"
        float divisionFactor;  // "div"
        float gradient;        // "gradient"
        float minimumBound;    // "min"
        float offset;          // "offset"
        uint8_t sigmaGreen;    // "sigma.green", read unsigned, low 8 bits kept
        uint8_t sigmaRedBlue;  // "sigma.red.blue", likewise
    };

    Dpf& configGet(Config& config);
    Dpf& configSet(const Config& config);
    Dpf& enableGet(bool& isEnable);
    Dpf& enableSet(bool isEnable);
};

}  // namespace rest
