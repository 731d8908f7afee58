#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace board_sim {

namespace {

// An auto-algorithm table: captions, then one row of numbers per gain step.
Json::Value autoTable(std::initializer_list<const char*> columns,
                      std::initializer_list<std::initializer_list<double>> rows)
{
    Json::Value jTable;
    jTable["columns"] = Json::Value(Json::arrayValue);
    for (const char* column : columns) {
        jTable["columns"].append(column);
    }
    jTable["rows"] = Json::Value(Json::arrayValue);
    for (const auto& row : rows) {
        Json::Value jRow(Json::arrayValue);
        for (double value : row) {
            jRow.append(value);
        }
        jTable["rows"].append(jRow);
    }
    return jTable;
}

// Generation 1: Manual, level 50, strength 50, motion factor 8, delta 16.
Bytes dnr3V1()
{
    return Bytes(64).f64(8, 50.0).i32(16, 16).i32(20, 8).i32(24, 50);
}

// Generation 3: the noise curve and TNR on, Manual, level 1.5.
Bytes dnr3V3()
{
    return Bytes(64).u8(0, 1).f64(16, 1.5).u8(24, 1).u16(26, 8).u8(28, 4).u8(29, 20).u16(30, 64).u8(32, 8);
}

// Generation 3.2: the module and TNR2 on, Manual, level 2.0, motion
// dilation, the noise model and luma compensation on.
Bytes dnr3V3_2()
{
    return Bytes(64)
        .u8(0, 1)
        .f64(16, 2.0)
        .u8(24, 1)
        .u8(25, 1)
        .u8(26, 0)
        .u8(27, 1)
        .u32(28, 8)
        .u32(32, 4)
        .u16(36, 32)
        .u16(38, 64)
        .u8(40, 8)
        .u32(44, 100)
        .u32(48, 1000)
        .u16(52, 64)
        .u8(54, 5)
        .u8(55, 5)
        .u8(56, 3)
        .u8(57, 16)
        .u8(58, 1)
        .u8(59, 16)
        .u8(60, 4)
        .u8(61, 8)
        .u8(62, 2);
}

}  // namespace

// 3D noise reduction (40016): a 64-byte union in generations 1, 3 and 3.2,
// each with an auto-algorithm table of its own, by gain.
void boardModulesNoise3dAdd(ModuleTable& table)
{
    ModuleTable::Module& dnr3 = table.module(4001600, 3);
    dnr3.configGet(1, {record("config", dnr3V1())}, 0)
        .configGet(1, {record("config", dnr3V3())}, 1)
        .configGet(1, {record("config", dnr3V3_2())}, 2)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {real("gain", 2.0), real("integration.time", 0.02)})
        .get(7, "table",
             {document("table", autoTable({"Gain", "Strength", "Motion Factor", "Delta Factor"},
                                          {{1, 40, 8, 16}, {4, 60, 16, 24}, {16, 90, 32, 32}}))},
             0)
        .get(7, "table",
             {document("table", autoTable({"Gain", "Noise Level", "Motion Slope", "SAD Weight", "Filter Length",
                                           "Filter Length 2"},
                                          {{1, 32, 20, 8, 8, 4}, {4, 64, 16, 8, 16, 8}, {16, 128, 10, 12, 32, 16}}))},
             1)
        .get(7, "table",
             {document("table", autoTable({"Gain", "Noise Level", "Motion Slope", "Sad Weight", "Filter Length",
                                           "Filter Length 2", "Strength"},
                                          {{1, 32, 32, 8, 8, 4, 48},
                                           {4, 64, 24, 8, 16, 8, 64},
                                           {16, 128, 16, 12, 32, 16, 96}}))},
             2)
        .tableSet(8);
}

}  // namespace board_sim
