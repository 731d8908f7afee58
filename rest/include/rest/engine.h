#pragma once

#include "rest/abstract.h"

namespace rest {

// Base of the ISP module classes: a module's base id is its number below
// times `Step` (rest::Ae: 40001 × 100 = 4000100).
class REST_API Engine : public Abstract {
public:
    enum {
        Begin = Abstract::Engine * Abstract::Step,
        Ae,
        Af,
        Ahdr,
        Avs,
        Awb,
        Bls,
        Ca,
        Cac,
        Cnr,
        Cnr2,
        Cproc,
        Dci,
        DeMosaic,
        Dg,
        Dnr2,
        Dnr3,
        Dpcc,
        Dpf,
        Ee,
        Filter,
        Gc,
        Ge,
        Hdr,
        Ie,
        Lut3d,
        Lsc,
        Reg,
        Rgbir,
        Simp,
        Wb,
        Wdr,
        Roi,
        End,
        Step = 100,
    };
};

static_assert(Engine::Ae == 40001 && Engine::Roi == 40032 && Engine::End == 40033, "module numbers");

}  // namespace rest
