#pragma once

#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Defect pixel cluster correction: which of the board's predefined
// parameter sets is in use.
class REST_API Dpcc : public Engine {
public:
    enum {
        Begin = Engine::Dpcc * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // 4 bytes under "config".
    struct Config {
        // The parameter set, 1 to 6 on the page ("set1" to "set6").
        uint32_t index_set;
    };

    Dpcc& configGet(Config& config);
    Dpcc& configSet(const Config& config);
    Dpcc& enableGet(bool& isEnable);
    Dpcc& enableSet(bool isEnable);
};

static_assert(sizeof(Dpcc::Config) == 4 && offsetof(Dpcc::Config, index_set) == 0, "DPCC layout");

}  // namespace rest
