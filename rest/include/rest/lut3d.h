#pragma once

#include "rest/engine.h"

namespace rest {

// 3D look-up table: only its on/off state.
class REST_API Lut3d : public Engine {
public:
    enum {
        Begin = Engine::Lut3d * Engine::Step,
        EnableGet,
        EnableSet,
        End,
    };

    // The board's "enable" is read as a number: non-zero (or true) is on.
    Lut3d& enableGet(bool& isEnable);
    Lut3d& enableSet(bool isEnable);
};

}  // namespace rest
