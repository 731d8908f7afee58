#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

namespace rest {

// Lens shading correction: the "adaptive" flag, the on/off state and the
// sector grid and gain tables the board applies.
class REST_API Lsc : public Engine {
public:
    enum {
        Begin = Engine::Lsc * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        StatusGet,
        End,
    };

    // In memory only: "adaptive".
    struct Config {
        bool isAdaptive = false;
    };

    // `config` travels as its 2376 bytes under "config".
    struct Status {
        FotrixLscConfig_t config;
    };

    Lsc& configGet(Config& config);
    Lsc& configSet(const Config& config);
    // The getter of the on/off state is spelled so; its "function" is
    // "rest::Lsc::enabelGet(...)".
    Lsc& enabelGet(bool& isEnable);
    Lsc& enableSet(bool isEnable);
    // Reads the reply's "config", not "status".
    Lsc& statusGet(Status& status);

    // Kept for callers; no request reads or writes it.
    Config config;
};

}  // namespace rest
