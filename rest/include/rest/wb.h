/*
 * Declares the manual white-balance request codes and a Config record whose offsets are fixed by
 * static_asserts, so its bytes keep one layout.
 */
#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

#include <cstddef>

namespace rest {

// Manual white balance: colour-correction matrix, colour offsets and gains.
class REST_API Wb : public Engine {
public:
    enum {
        Begin = Engine::Wb * Engine::Step,
        ConfigGet,
        ConfigSet,
        End,
    };

    // 60 bytes under "config".
    struct Config {
        FotrixCcMatrix_t ccMatrix;
        FotrixCcOffset_t ccOffset;
        FotrixWbGains_t wbGains;
    };

    Wb& configGet(Config& config);
    Wb& configSet(const Config& config);
};

static_assert(sizeof(Wb::Config) == 60, "WB layout");
// The matrix fills bytes 0 to 35, the three offsets sit 2 bytes apart from 36 and the four gains 4
// bytes apart from 44, the last ending at 60.
static_assert(offsetof(Wb::Config, ccMatrix) == 0 && offsetof(Wb::Config, ccOffset.Red) == 36 &&
                  offsetof(Wb::Config, ccOffset.Green) == 38 && offsetof(Wb::Config, ccOffset.Blue) == 40 &&
                  offsetof(Wb::Config, wbGains.Red) == 44 && offsetof(Wb::Config, wbGains.GreenR) == 48 &&
                  offsetof(Wb::Config, wbGains.GreenB) == 52 && offsetof(Wb::Config, wbGains.Blue) == 56,
              "WB layout");

}  // namespace rest
