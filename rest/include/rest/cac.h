#pragma once

#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Chromatic aberration correction: the on/off state and what the board
// currently applies. The module has no configuration commands.
class REST_API Cac : public Engine {
public:
    enum {
        Begin = Engine::Cac * Engine::Step,
        EnableGet,
        EnableSet,
        StatusGet,
        End,
    };

    // 56 bytes under "status".
    struct Status {
        struct Coeff {
            double linear;
            double square;
            double cubical;
        };

        // Optical centre offsets, in pixels and lines.
        int32_t hCenterOffset;
        int32_t vCenterOffset;
        // Element 0 is the blue channel, element 1 the red channel.
        Coeff coeff[2];
    };

    Cac& enableGet(bool& isEnable);
    // Takes the flag by reference, unlike the other modules; it only reads it.
    Cac& enableSet(bool& isEnable);
    Cac& statusGet(Status& status);
};

static_assert(sizeof(Cac::Status::Coeff) == 24 && sizeof(Cac::Status) == 56, "CAC layout");
static_assert(offsetof(Cac::Status, hCenterOffset) == 0 && offsetof(Cac::Status, vCenterOffset) == 4 &&
                  offsetof(Cac::Status, coeff[0].linear) == 8 && offsetof(Cac::Status, coeff[0].square) == 16 &&
                  offsetof(Cac::Status, coeff[0].cubical) == 24 && offsetof(Cac::Status, coeff[1].linear) == 32 &&
                  offsetof(Cac::Status, coeff[1].square) == 40 && offsetof(Cac::Status, coeff[1].cubical) == 48,
              "CAC layout");

}  // namespace rest
