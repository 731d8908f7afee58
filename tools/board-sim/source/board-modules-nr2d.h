#pragma once

#include "board-sim/module-table.h"

namespace board_sim {

// 2D noise reduction (board-modules-nr2d.cpp): the auto-algorithm tables of
// generations 1 and 5, and the parameters that the auto algorithm reports.
void boardModulesNr2dAdd(ModuleTable::Module& dnr2);

}  // namespace board_sim
