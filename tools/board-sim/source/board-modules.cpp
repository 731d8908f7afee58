#include "board-sim/module-table.h"

namespace board_sim {

namespace {

// Base ids: an ISP module's number × 100 (its number counts from 40001),
// a miscellaneous function's likewise from 70001, a service's number ×
// 10000.
int engine(int module)
{
    return (40000 + module) * 100;
}

int misc(int function)
{
    return (70000 + function) * 100;
}

int service(int number)
{
    return number * 10000;
}

// The status of the noise-reduction, edge-enhancement, filter and WDR
// modules.
std::vector<Field> exposureStatus()
{
    return {real("gain"), real("integration.time")};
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

    // DeMosaic (module 13), generations V1, V2.
    table.module(engine(13), 2)
        .configGet(1, {record("config", 124)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5);

    // Dg (module 14).
    table.module(engine(14))
        .configGet(1, {record("config", 8)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Dnr2 (module 15), generations V1, V5; Dnr3 (module 16), V1, V3, V3_2.
    table.module(engine(15), 2)
        .configGet(1, {record("config", 32)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposureStatus())
        .tableGet(7)
        .tableSet(8);
    table.module(engine(16), 3)
        .configGet(1, {record("config", 64)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposureStatus())
        .tableGet(7)
        .tableSet(8);

    // Dpcc (module 17).
    table.module(engine(17))
        .configGet(1, {record("config", 4)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Dpf (module 18).
    table.module(engine(18))
        .configGet(1, {boolean("adaptive"), real("div"), real("gradient"), real("min"), real("offset"),
                       integer("sigma.green"), integer("sigma.red.blue")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Ee (module 19).
    table.module(engine(19))
        .configGet(1, {boolean("auto"), record("config", 16)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposureStatus())
        .tableGet(7)
        .tableSet(8);

    // Filter (module 20).
    table.module(engine(20))
        .configGet(1, {boolean("auto"), integer("denoise"), integer("sharpen"), integer("chrV"), integer("chrH")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposureStatus())
        .tableGet(7)
        .tableSet(8);

    // Gc (module 21), generations V1, V2.
    table.module(engine(21), 2)
        .configGet(1, {record("config", 2376)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Ge (module 22).
    table.module(engine(22))
        .configGet(1, {record("config", 4)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Hdr (module 23), generations V1, V1_2, V2, V2_LITE; its status reply
    // carries nothing the client reads.
    table.module(engine(23), 4)
        .configGet(1, {record("config", 376)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {});

    // Reg (module 27) has a board model of its own.

    // Wdr (module 31), generations V1 to V5, each with keys of its own.
    table.module(engine(31), 5)
        .configGet(1, {record("curve", 100)}, 0)
        .configGet(1, {real("strength")}, 1)
        .configGet(1,
                   {boolean("auto"), integer("auto.level"), integer("gain.max"), integer("strength"),
                    integer("strength.global")},
                   2)
        .configGet(1,
                   {boolean("auto"), integer("auto.level"), integer("strength"), integer("strength.high"),
                    integer("strength.low"), integer("strength.global"), integer("contrast"),
                    integer("flat.strength"), integer("flat.threshold")},
                   3)
        .configGet(1,
                   {boolean("auto"), integer("auto.level"), boolean("flat"), boolean("globalCureveMode"),
                    integer("strength"), integer("strength.high"), integer("strength.low"), integer("contrast"),
                    integer("flat.level"), integer("entropy.slope"), integer("entropy.base"),
                    integer("flat.globalLevel"), integer("fixedWeight"), integer("gain.max"), integer("gain.min"),
                    real("degamma"), real("diff.high"), real("diff.low"), real("weight.log"), real("sat.range"),
                    real("sat.threshold_upGain"), real("sat.threshold_downGain")},
                   4)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposureStatus())
        .tableGet(7)
        .tableSet(8);

    // Roi (module 32).
    table.module(engine(32))
        .configGet(1, {record("config", 324)})
        .configSet(2);

    // Dehaze (miscellaneous function 1).
    table.module(misc(1)).enableGet(1).enableSet(2);

    // The auto-control and colour modules: board-modules-colour.cpp.
    boardModulesColourAdd(table);
}

}  // namespace board_sim
