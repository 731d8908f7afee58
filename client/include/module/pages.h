#pragma once

#include "module/page-registry.h"

// Registers every tuning page class of the program under its chip-file
// page name.
void pagesRegister(PageRegistry& registry);
