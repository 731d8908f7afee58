#include "board-modules-nr2d.h"

#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace board_sim {

namespace {

// Where a parameter of the auto algorithm lies in a generation's record.
struct Parameter {
    const char* column;
    size_t offset;
    size_t width;
};

// A generation's auto-algorithm table: the parameters the algorithm uses at
// each sensor gain (the first column), and where the flag of Auto mode lies.
struct AutoTable {
    size_t autoOffset;
    std::vector<Parameter> parameters;
    std::vector<std::vector<double>> rows;
};

const AutoTable& tableOf(int generation)
{
    static const AutoTable tables[] = {
        {0,
         {{"Strength", 24, 4}, {"Motion Factor", 20, 4}, {"Delta Factor", 16, 4}},
         {{1, 40, 8, 16}, {4, 60, 16, 24}, {16, 90, 32, 32}}},
        {8,
         {{"Noise Level", 30, 2}, {"Motion Slope", 29, 1}, {"SAD Weight", 32, 1}, {"Filter Length", 26, 2},
          {"Filter Length 2", 28, 1}},
         {{1, 32, 20, 8, 8, 4}, {4, 64, 16, 8, 16, 8}, {16, 128, 10, 12, 32, 16}}},
        {8,
         {{"Noise Level", 38, 2}, {"Motion Slope", 36, 2}, {"Sad Weight", 40, 1}, {"Filter Length", 28, 4},
          {"Filter Length 2", 32, 4}, {"Strength", 52, 2}},
         {{1, 32, 32, 8, 8, 4, 48}, {4, 64, 24, 8, 16, 8, 64}, {16, 128, 16, 12, 32, 16, 96}}},
    };
    return tables[generation];
}

Json::Value document(const AutoTable& table)
{
    std::vector<std::string> columns{"Gain"};
    for (const Parameter& parameter : table.parameters) {
        columns.push_back(parameter.column);
    }
    return autoTableDocument(columns, table.rows);
}

// In Auto mode the board reports the parameters its algorithm uses: the
// table's, between two of its rows, as the scene's gain sweeps up and down
// the table once every 40 reads. In Manual mode the stored parameters stay.
// Generation 1 only: the panels of generations 3 and 3.2 do not follow the
// algorithm, so their records stay as stored.
ModuleTable::Refine autoParameters()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int generation) mutable {
        Bytes config = Bytes::fromBase64(jReply["config"].asString());
        const AutoTable& table = tableOf(generation);
        if (generation != 0 || config.size() != 64 || config.u8At(table.autoOffset) == 0) {
            return;
        }
        const double phase = static_cast<double>(tick++ % 40) / 40.0;
        const double position = (1.0 - std::fabs(2.0 * phase - 1.0)) * static_cast<double>(table.rows.size() - 1);
        const size_t low = std::min(static_cast<size_t>(position), table.rows.size() - 2);
        const double t = position - static_cast<double>(low);
        for (size_t i = 0; i < table.parameters.size(); ++i) {
            const double value = table.rows[low][i + 1] + t * (table.rows[low + 1][i + 1] - table.rows[low][i + 1]);
            const Parameter& parameter = table.parameters[i];
            const auto whole = static_cast<uint32_t>(std::lround(value));
            switch (parameter.width) {
            case 1:
                config.u8(parameter.offset, static_cast<uint8_t>(whole));
                break;
            case 2:
                config.u16(parameter.offset, static_cast<uint16_t>(whole));
                break;
            default:
                config.u32(parameter.offset, whole);
                break;
            }
        }
        jReply["config"] = config.base64();
    };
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
void boardModulesNoise3dAdd(ModuleTable::Module& dnr3)
{
    dnr3.configGet(1, {record("config", dnr3V1())}, 0)
        .configGet(1, {record("config", dnr3V3())}, 1)
        .configGet(1, {record("config", dnr3V3_2())}, 2)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {real("gain", 2.0), real("integration.time", 0.02)})
        .get(7, "table", {document("table", document(tableOf(0)))}, 0)
        .get(7, "table", {document("table", document(tableOf(1)))}, 1)
        .get(7, "table", {document("table", document(tableOf(2)))}, 2)
        .tableSet(8)
        .refine(1, autoParameters());
}

}  // namespace board_sim
