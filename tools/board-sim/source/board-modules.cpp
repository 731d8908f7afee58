#include "board-sim/module-table.h"

namespace board_sim {

namespace {

// Base ids: an ISP module's number × 100 (its number counts from 40001),
// a service's number × 10000.
int engine(int module)
{
    return (40000 + module) * 100;
}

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

    // Ae (module 1), generations V1, V2.
    table.module(engine(1), 2)
        .configGet(1, {record("config", 36)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {record("status", 1536)});

    // Af (module 2).
    table.module(engine(2))
        .get(1, "available", {boolean("available", true)})
        .configGet(2, {integer("algorithm"), boolean("oneshot")})
        .configSet(3)
        .enableGet(4)
        .enableSet(5);

    // Ahdr (module 3), generation V1.
    table.module(engine(3), 1)
        .configGet(1, {record("config", 72)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .tableGet(6)
        .tableSet(7);

    // Avs (module 4): the damping points are reported only.
    {
        Json::Value jPair;
        jPair["x"] = 0;
        jPair["y"] = 0;
        table.module(engine(4))
            .configGet(1, {boolean("use.params"), real("acceleration"), real("gain.base"), real("fall.off"),
                           integer("num.itp.points"), real("theta"), readOnly(integer("count")),
                           readOnly(record("x", 400)), readOnly(record("y", 400))})
            .configSet(2)
            .enableGet(3)
            .enableSet(4)
            .statusGet(5, {document("displacement", jPair), document("offset", jPair)});
    }

    // Awb (module 5).
    table.module(engine(5))
        .configGet(1, {record("config", 212)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {record("status", 32)});

    // Bls (module 6).
    table.module(engine(6))
        .configGet(1, {integer("red"), integer("green.r"), integer("green.b"), integer("blue")})
        .configSet(2);

    // Ca (module 7).
    table.module(engine(7))
        .configGet(1, {record("config", 32)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .tableGet(5)
        .tableSet(6);

    // Cac (module 8).
    table.module(engine(8))
        .enableGet(1)
        .enableSet(2)
        .statusGet(3, {record("status", 56)});

    // Cnr (module 9).
    table.module(engine(9))
        .configGet(1, {integer("tc1"), integer("tc2")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Cnr2 (module 10).
    table.module(engine(10))
        .configGet(1, {boolean("enable_y"), boolean("enable_c"), real("cSigmaLayer0"), real("cSigmaLayer1"),
                       real("cSigmaLayer2"), real("cSigmaLayer3"), real("cSigmaMerge0"), real("cSigmaMerge1"),
                       real("cSigmaMerge2"), real("ySigma"), integer("bit"), integer("cnrStrength1"),
                       integer("cnrStrength2"), integer("ynrStrength1"), integer("ynrStrength2"),
                       integer("textureMask")})
        .configSet(2)
        .reset(3);

    // Cproc (module 11).
    table.module(engine(11))
        .configGet(1, {record("config", 28)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Dci (module 12).
    table.module(engine(12))
        .configGet(1, {record("config", 56)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .tableGet(5)
        .tableSet(6);

    // Ie (module 24).
    table.module(engine(24))
        .configGet(1, {record("config", 20)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Lut3d (module 25).
    table.module(engine(25)).enableGet(1).enableSet(2);

    // Lsc (module 26).
    table.module(engine(26))
        .configGet(1, {boolean("adaptive")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .statusGet(5, {record("config", 2376)});

    // Reg (module 27) has a board model of its own.

    // Rgbir (module 28).
    table.module(engine(28))
        .configGet(1, {record("config", 216)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Simp (module 29).
    table.module(engine(29))
        .configGet(1, {text("file.name"), record("config", 24)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Wb (module 30).
    table.module(engine(30))
        .configGet(1, {record("config", 60)})
        .configSet(2);

    // Digital gain, dehaze, gamma, HDR, WDR, demosaic, DPCC, DPF, GE, 2D and
    // 3D noise reduction, edge enhancement and filter: board-modules-tone.cpp.

    // Roi (module 32).
    table.module(engine(32))
        .configGet(1, {record("config", 324)})
        .configSet(2);

    boardModulesToneAdd(table);
}

}  // namespace board_sim
