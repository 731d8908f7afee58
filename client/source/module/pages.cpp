#include "module/pages.h"

#include "module/ca-widget.h"
#include "module/cac-widget.h"
#include "module/cnr2-widget.h"
#include "module/dci-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Colour pages.
    registry.addNamed<CaWidget>("Color Adjustment");
    registry.add<DciWidget>("Dynamic Contrast Improvement");
    registry.add<CacWidget>("Chromatic Aberration Correction");
    registry.add<Cnr2Widget>("Color Noise Reduction 2");
}
