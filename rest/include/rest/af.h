#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

namespace rest {

// Auto focus: whether the board has it at all, its configuration (search
// algorithm, one-shot mode) and its on/off state, all as named keys.
class REST_API Af : public Engine {
public:
    enum {
        Begin = Engine::Af * Engine::Step,
        AvailableGet,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // In memory only: "oneshot" and "algorithm".
    struct Config {
        // Focus once instead of continuously.
        bool isOneshort;
        FotrixAfSearchAlgorithm_t searchAlgorithm;
    };

    Af& availableGet(bool& isAvailable);
    Af& configGet(Config& config);
    Af& configSet(const Config& config);
    Af& enableGet(bool& isEnable);
    Af& enableSet(bool isEnable);
};

}  // namespace rest
