#pragma once

#include "rest/engine.h"

#include <cstddef>

namespace rest {

// Digital gain of the ISP: one gain factor and the on/off state.
class REST_API Dg : public Engine {
public:
    enum {
        Begin = Engine::Dg * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // 8 bytes under "config": the gain goes as a record, never as a number.
    struct Config {
        double gain;
    };

    Dg& configGet(Config& config);
    Dg& configSet(const Config& config);
    Dg& enableGet(bool& isEnable);
    Dg& enableSet(bool isEnable);
};

static_assert(sizeof(Dg::Config) == 8 && offsetof(Dg::Config, gain) == 0, "digital gain layout");

}  // namespace rest
