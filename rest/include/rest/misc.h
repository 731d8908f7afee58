#pragma once

#include "rest/abstract.h"

namespace rest {

// Base of the board's miscellaneous functions, numbered like the modules
// under Engine (rest::Dehaze: 70001 × 100 = 7000100).
class REST_API Misc : public Abstract {
public:
    enum {
        Begin = Abstract::Misc * Abstract::Step,
        Dehaze,
        End,
        Step = 100,
    };
};

static_assert(Misc::Dehaze == 70001, "function numbers");

}  // namespace rest
