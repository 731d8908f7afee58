#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

namespace rest {

// Image effects: the effect with its parameters, and the on/off state.
class REST_API Ie : public Engine {
public:
    enum {
        Begin = Engine::Ie * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // `config` travels as its 20 bytes under "config".
    struct Config {
        VistrelIeConfig_t config;
    };

    Ie& configGet(Config& config);
    Ie& configSet(const Config& config);
    Ie& enableGet(bool& isEnable);
    Ie& enableSet(bool isEnable);
};

}  // namespace rest
