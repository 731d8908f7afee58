#include "module/pages.h"

#include "module/hdr2-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Tone: high dynamic range.
    registry.add<Hdr2Widget>("High Dynamic Range 2");
}
