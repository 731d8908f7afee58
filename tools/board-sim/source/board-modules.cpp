#include "board-sim/module-table.h"

namespace board_sim {

namespace {

// Base ids: a service's number × 10000 (an ISP module's is its number ×
// 100, its number counting from 40001).
int service(int number)
{
    return number * 10000;
}

}  // namespace

// The commands that the generic board model answers: one line per command,
// its place after the module's base id, and the keys of its reply with the
// values before any set (see module-table.h).
void boardModulesAdd(ModuleTable& table)
{
    // Dewarp (service 3): the configuration record with the user map beside it.
    table.module(service(3))
        .configGet(1, {record("config", 712), text("map")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Reg (module 27) has a board model of its own.

    // Roi (module 32): board-modules-access.cpp.
    boardModulesAccessAdd(table);

    // The auto-control and colour modules: board-modules-colour.cpp.
    boardModulesColourAdd(table);
    // Digital gain, dehaze, gamma, HDR, WDR, demosaic, DPCC, DPF, GE, 2D and
    // 3D noise reduction, edge enhancement and filter: board-modules-tone.cpp.
    boardModulesToneAdd(table);
}

}  // namespace board_sim
