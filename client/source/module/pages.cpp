#include "module/pages.h"

#include "module/dehaze-widget.h"
#include "module/dg-widget.h"
#include "module/ec-widget.h"
#include "module/gc-widget.h"
#include "module/gc2-widget.h"
#include "module/wdr1-widget.h"
#include "module/wdr2-widget.h"
#include "module/wdr3-widget.h"
#include "module/wdr4-widget.h"
#include "module/wdr5-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Tone: gamma, WDR, digital gain, dehaze, exposure control.
    registry.add<GcWidget>("Gamma Correction");
    registry.add<Gc2Widget>("Gamma Correction 2");
    registry.add<Wdr1Widget>("Global Wide Dynamic Range");
    registry.add<Wdr2Widget>("Wide Dynamic Range 2");
    registry.add<Wdr3Widget>("Wide Dynamic Range 3");
    registry.add<Wdr4Widget>("Wide Dynamic Range 4");
    registry.add<Wdr5Widget>("Wide Dynamic Range 5");
    registry.add<DgWidget>("Digital Gain");
    registry.addNamed<DehazeWidget>("Dehaze");
    registry.add<EcWidget>("Exposure Control");
}
