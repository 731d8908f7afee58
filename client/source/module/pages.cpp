#include "module/pages.h"

#include "module/ae-widget.h"
#include "module/ae2-widget.h"
#include "module/awb-widget.h"
#include "module/wb-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Auto controls: exposure and white balance.
    registry.add<AeWidget>("Auto Exposure");
    registry.add<Ae2Widget>("Auto Exposure 2");
    registry.add<AwbWidget>("Auto White Balance");
    registry.add<WbWidget>("White Balance");
}
