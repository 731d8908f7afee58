#pragma once

#include "rest/engine.h"

#include <cstdint>

namespace rest {

// Colour noise reduction: two thresholds as named keys, and the on/off state.
class REST_API Cnr : public Engine {
public:
    enum {
        Begin = Engine::Cnr * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // In memory only: "tc1", "tc2".
    struct Config {
        uint32_t tc1;
        uint32_t tc2;
    };

    // Sent as unsigned numbers, read back as signed 32-bit ones (their bit
    // pattern is kept: -1 gives 4294967295; above 2147483647 jsoncpp raises).
    Cnr& configGet(Config& config);
    Cnr& configSet(const Config& config);
    Cnr& enableGet(bool& isEnable);
    Cnr& enableSet(bool isEnable);
};

}  // namespace rest
