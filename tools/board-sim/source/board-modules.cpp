#include "board-sim/module-table.h"

namespace board_sim {

// The commands that the generic board model answers: one line per command,
// its place after the module's base id, and the keys of its reply with the
// values before any set (see module-table.h). A module's base id is its
// number × 100 (ISP modules 40001 onwards, dehaze 70001); a service's is its
// number × 10000.
void boardModulesAdd(ModuleTable& table)
{
    // Dewarp (service 3): the configuration record with the user map beside it.
    table.module(30000)
        .configGet(1, {record("config", 712), text("map")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Regions of interest (module 40032).
    table.module(4003200)
        .configGet(1, {record("config", 324)})
        .configSet(2);

    boardModulesToneAdd(table);
}

}  // namespace board_sim
