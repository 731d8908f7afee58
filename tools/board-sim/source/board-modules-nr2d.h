#pragma once

#include "board-sim/module-table.h"

#include <string>
#include <vector>

namespace board_sim {

// 2D noise reduction (board-modules-nr2d.cpp): the auto-algorithm tables of
// generations 1 and 5, and the parameters that the auto algorithm reports.
void boardModulesNr2dAdd(ModuleTable::Module& dnr2);

// An auto-algorithm table as the board sends it: {"columns": [...], "rows":
// [[...], ...]}, one row per sensor gain (the first column).
Json::Value autoTableDocument(const std::vector<std::string>& columns, const std::vector<std::vector<double>>& rows);

}  // namespace board_sim
