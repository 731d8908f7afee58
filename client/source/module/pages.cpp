#include "module/pages.h"

#include "module/hdr-widget.h"
#include "module/hdr1-2-widget.h"
#include "module/hdr2-lite-widget.h"
#include "module/hdr2-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Tone: high dynamic range.
    registry.add<Hdr2Widget>("High Dynamic Range 2");
    registry.add<HdrWidget>("High Dynamic Range");
    registry.addNamed<Hdr1_2Widget>("High Dynamic Range 1.2");
    registry.addNamed<Hdr2_LiteWidget>("High Dynamic Range 2 Lite");
}
