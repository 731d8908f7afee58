#include "module/pages.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.
    (void)registry;
}
