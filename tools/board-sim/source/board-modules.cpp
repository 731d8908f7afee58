#include "board-sim/module-table.h"

namespace board_sim {

// The commands that the generic board model answers: one line per command,
// its place after the module's base id, and the keys of its reply with the
// values before any set (see module-table.h).
void boardModulesAdd(ModuleTable& table)
{
    // Dewarp (service 3): board-modules-geometry.cpp.
    boardModulesGeometryAdd(table);

    // Reg (module 27) has a board model of its own.

    // Roi (module 32): board-modules-access.cpp.
    boardModulesAccessAdd(table);

    // The auto-control and colour modules: board-modules-colour.cpp.
    boardModulesColourAdd(table);
    // Digital gain, dehaze, gamma, HDR, WDR, demosaic, DPCC, DPF, GE, 2D and
    // 3D noise reduction, edge enhancement and filter: board-modules-tone.cpp.
    boardModulesToneAdd(table);

    // The auto-algorithm tables of those modules: board-auto-tables.cpp.
    boardAutoTablesAdd(table);
}

}  // namespace board_sim
