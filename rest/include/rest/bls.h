#pragma once

#include "rest/engine.h"

#include <cstdint>

namespace rest {

// Black-level subtraction: the four levels of the Bayer channels, as named
// keys. The module has no on/off commands.
class REST_API Bls : public Engine {
public:
    enum {
        Begin = Engine::Bls * Engine::Step,
        ConfigGet,
        ConfigSet,
        End,
    };

    // In memory only: "red", "green.b", "green.r", "blue".
    struct Config {
        uint16_t red;
        uint16_t greenB;
        uint16_t greenR;
        uint16_t blue;
    };

    // Each level keeps the low 16 bits of the reply's value.
    Bls& configGet(Config& config);
    Bls& configSet(const Config& config);
};

}  // namespace rest
