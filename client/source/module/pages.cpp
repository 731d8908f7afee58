#include "module/pages.h"

#include "module/cproc-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.
    (void)registry;

    // Colour stages: processing, black level, colour noise reduction,
    // RGB-IR, super-impose, image effects, lens shading, 3D LUT.
    registry.add<CProcWidget>("Color Processing");
}
