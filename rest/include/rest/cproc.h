#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

namespace rest {

// Colour processing: output and input ranges, contrast, brightness,
// saturation and hue, and the on/off state.
class REST_API Cproc : public Engine {
public:
    enum {
        Begin = Engine::Cproc * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // `config` travels as its 28 bytes under "config".
    struct Config {
        FotrixCprocConfig_t config;
    };

    Cproc& configGet(Config& config);
    Cproc& configSet(const Config& config);
    Cproc& enableGet(bool& isEnable);
    Cproc& enableSet(bool isEnable);
};

}  // namespace rest
