#include "board-modules-nr2d.h"

#include "board-sim/bytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace board_sim {

namespace {

// One generation's auto-algorithm table: the parameters to use at each
// sensor gain (first column), and where each parameter lies in the record.
struct Parameter {
    std::string column;
    size_t offset;
    bool isInteger;
    double min;
    double max;
};

struct AutoTable {
    std::vector<Parameter> parameters;
    std::vector<std::vector<double>> rows;
};

// Generation 1: pre-gamma strength, strength and sigma rise with the gain.
const AutoTable& tableV1()
{
    static const AutoTable table{{{"Denoise Pre-gamma Strength", 8, true, 0, 127},
                                  {"Denoise Strength", 12, true, 0, 127},
                                  {"Sigma", 16, false, 0.1, 12.0}},
                                 {{1, 20, 30, 1.0}, {2, 35, 45, 2.0}, {4, 50, 64, 3.5}, {8, 70, 90, 5.5},
                                  {16, 96, 120, 8.0}}};
    return table;
}

// Generation 5: the static opacity stays below the moving one in every row.
const AutoTable& tableV5()
{
    static const AutoTable table{{{"Blending Opacity Static", 8, true, 0, 100},
                                  {"Blending Opacity Moving", 12, true, 0, 100},
                                  {"Blending Slope", 16, false, 0.1, 32.0},
                                  {"Sigma", 24, false, 0.01, 100.0}},
                                 {{1, 10, 30, 4.0, 2.0}, {2, 20, 45, 6.0, 4.0}, {4, 30, 60, 8.0, 8.0},
                                  {8, 45, 80, 12.0, 16.0}, {16, 60, 100, 16.0, 32.0}}};
    return table;
}

const AutoTable& tableOf(int generation)
{
    return generation == 0 ? tableV1() : tableV5();
}

Json::Value document(const AutoTable& table)
{
    std::vector<std::string> columns{"Gain"};
    for (const Parameter& parameter : table.parameters) {
        columns.push_back(parameter.column);
    }
    return autoTableDocument(columns, table.rows);
}

// The table's parameters at `gain`, interpolated between the rows on a
// logarithmic gain scale.
std::vector<double> lookUp(const AutoTable& table, double gain)
{
    const auto& rows = table.rows;
    if (gain <= rows.front()[0]) {
        return {rows.front().begin() + 1, rows.front().end()};
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        if (gain <= rows[i][0]) {
            const double t = std::log2(gain / rows[i - 1][0]) / std::log2(rows[i][0] / rows[i - 1][0]);
            std::vector<double> values;
            for (size_t column = 1; column < rows[i].size(); ++column) {
                values.push_back(rows[i - 1][column] + t * (rows[i][column] - rows[i - 1][column]));
            }
            return values;
        }
    }
    return {rows.back().begin() + 1, rows.back().end()};
}

// While the module runs in Auto mode the board reports the parameters its
// algorithm uses: the table's at the gain of a slowly changing scene (about
// 1 to 14), scaled by the auto level (50 keeps the table's values, 0 halves
// them, 100 takes one and a half times them), within each parameter's
// range. Otherwise the stored parameters stay as they are.
ModuleTable::RefineStored autoParameters()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int generation, const ModuleTable::Stored& stored) mutable {
        const auto enable = stored.find("enable");
        const bool isOn = enable != stored.end() && enable->second["enable"].asBool();
        Bytes config = Bytes::fromBase64(jReply["config"].asString());
        if (!isOn || config.size() != 32 || config.u8At(0) == 0) {
            return;
        }
        ++tick;
        const double Pi = 3.14159265358979323846;
        const double gain = std::exp2(2.0 + 1.8 * std::sin(2.0 * Pi * static_cast<double>(tick) / 30.0));
        const double level = std::clamp(config.i32At(4), 0, 100);
        const double scale = 0.5 + level / 100.0;
        const AutoTable& table = tableOf(generation);
        const std::vector<double> values = lookUp(table, gain);
        for (size_t i = 0; i < table.parameters.size(); ++i) {
            const Parameter& parameter = table.parameters[i];
            const double value = std::clamp(values[i] * scale, parameter.min, parameter.max);
            if (parameter.isInteger) {
                config.i32(parameter.offset, static_cast<int32_t>(std::lround(value)));
            } else {
                config.f64(parameter.offset, std::round(value * 100.0) / 100.0);
            }
        }
        jReply["config"] = config.base64();
    };
}

}  // namespace

Json::Value autoTableDocument(const std::vector<std::string>& columns, const std::vector<std::vector<double>>& rows)
{
    Json::Value jTable(Json::objectValue);
    jTable["columns"] = Json::Value(Json::arrayValue);
    for (const std::string& column : columns) {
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

void boardModulesNr2dAdd(ModuleTable::Module& dnr2)
{
    dnr2.get(7, "table", {document("table", document(tableV1()))}, 0)
        .get(7, "table", {document("table", document(tableV5()))}, 1)
        .refine(1, autoParameters());
}

}  // namespace board_sim
