#pragma once

#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Green equilibration: one strength value.
class REST_API Ge : public Engine {
public:
    enum {
        Begin = Engine::Ge * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    // 4 bytes under "config" (two's complement).
    struct Config {
        int32_t strength;
    };

    Ge& configGet(Config& config);
    Ge& configSet(const Config& config);
    Ge& enableGet(bool& isEnable);
    Ge& enableSet(bool isEnable);

    // Kept for the pages that hold one; no request reads or writes it.
    Config config{};
};

static_assert(sizeof(Ge::Config) == 4 && offsetof(Ge::Config, strength) == 0, "GE layout");

}  // namespace rest
