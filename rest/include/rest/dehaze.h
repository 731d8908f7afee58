#pragma once

#include "rest/misc.h"

namespace rest {

// The board's dehaze function, of which only the on/off state is reachable.
class REST_API Dehaze : public Misc {
public:
    enum {
        Begin = Misc::Dehaze * Misc::Step,
        EnableGet,
        EnableSet,
        End,
    };

    Dehaze& enableGet(bool& isEnable);
    Dehaze& enableSet(bool isEnable);
};

}  // namespace rest
