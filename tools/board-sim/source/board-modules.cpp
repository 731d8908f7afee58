#include "board-sim/module-table.h"

namespace board_sim {

namespace {

// Base ids: an ISP module's number × 100 (its number counts from 40001).
int engine(int module)
{
    return (40000 + module) * 100;
}

}  // namespace

// The commands that the generic board model answers: one line per command,
// its place after the module's base id, and the keys of its reply with the
// values before any set (see module-table.h).
void boardModulesAdd(ModuleTable& table)
{
    // Dewarp (service 3): board-modules-geometry.cpp.
    boardModulesGeometryAdd(table);

    // Reg (module 27) has a board model of its own.

    // Roi (module 32).
    table.module(engine(32))
        .configGet(1, {record("config", 324)})
        .configSet(2);

    // The auto-control and colour modules: board-modules-colour.cpp.
    boardModulesColourAdd(table);
    // Digital gain, dehaze, gamma, HDR, WDR, demosaic, DPCC, DPF, GE, 2D and
    // 3D noise reduction, edge enhancement and filter: board-modules-tone.cpp.
    boardModulesToneAdd(table);
}

}  // namespace board_sim
