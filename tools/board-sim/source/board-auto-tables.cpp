#include "board-modules-nr2d.h"

#include "board-sim/module-table.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace board_sim {

namespace {

// The table a module's auto algorithm starts with, for one generation (0
// for a module without generations): the parameters it uses at each sensor
// gain, the gain in the first column.
struct AutoTable {
    int base;
    int generation;
    std::vector<std::string> columns;
    std::vector<std::vector<double>> rows;
};

// Every module whose page edits an auto-algorithm table, but 2D and 3D noise
// reduction: their tables lie beside the record offsets their algorithm
// drives (board-modules-nr2d.cpp, board-modules-noise3d.cpp).
const std::vector<AutoTable>& autoTables()
{
    static const std::vector<AutoTable> tables{
        // Auto HDR (40003): a smaller exposure ratio and a darker set point
        // as the gain (and the noise in the short frame) rises.
        {4000300,
         0,
         {"Gain", "Ratio Max", "Ratio Min", "Set Point 2", "Tolerance"},
         {{1, 16, 1, 128, 10}, {4, 12, 1, 112, 10}, {16, 8, 1, 96, 12}, {64, 4, 1, 80, 16}}},
        // Colour adjustment (40007): a flatter S curve and less saturation
        // in low light.
        {4000700,
         0,
         {"Gain", "S Curve Inflection", "S Curve Exponent", "Parabolic Factor"},
         {{1, 32, 2, 1.0}, {4, 32, 3, 0.9}, {16, 28, 4, 0.75}, {64, 24, 5, 0.6}}},
        // Dynamic contrast improvement (40012): the section exponents fall
        // towards a straight curve as the gain rises.
        {4001200,
         0,
         {"Gain", "Low Exponent", "Middle Exponent", "High Exponent"},
         {{1, 1.5, 1.5, 1.0}, {4, 1.4, 1.3, 1.0}, {16, 1.2, 1.1, 1.0}, {64, 1.0, 1.0, 1.0}}},
        // Edge enhancement (40019): weaker sharpening as the gain (and the
        // noise) rises.
        {4001900,
         0,
         {"gain", "strength", "edge.gain", "uv.gain", "y.gain.up", "y.gain.down"},
         {{1, 100, 1000, 500, 2000, 2000},
          {4, 80, 800, 400, 1600, 1600},
          {16, 56, 500, 300, 1200, 1200},
          {64, 32, 250, 200, 800, 800}}},
        // Filter (40020): more denoising and less sharpening as the gain
        // rises.
        {4002000,
         0,
         {"gain", "denoise", "sharpen", "chrV", "chrH"},
         {{1, 2, 7, 1, 1}, {2, 3, 6, 1, 1}, {4, 5, 5, 2, 2}, {8, 7, 4, 2, 2}, {16, 9, 2, 3, 3}}},
        // WDR (40031) generations 3 to 5 (generations 1 and 2 have no auto
        // algorithm): less local tone mapping as the gain rises, so that
        // the lifted shadows do not show their noise.
        {4003100,
         2,
         {"Gain", "Strength", "Max Gain", "Global Curve"},
         {{1, 100, 64, 64}, {4, 80, 48, 48}, {16, 56, 32, 32}, {64, 32, 16, 16}}},
        {4003100,
         3,
         {"Gain", "Strength", "High Strength", "Low Strength", "Global Strength", "Contrast"},
         {{1, 100, 128, 200, 64, 256}, {4, 80, 112, 160, 56, 128}, {16, 56, 96, 120, 48, 0},
          {64, 32, 64, 80, 32, -128}}},
        {4003100,
         4,
         {"Gain", "Strength", "High Strength", "Low Strength", "Contrast", "Flat Level"},
         {{1, 100, 128, 200, 256, 8}, {4, 80, 112, 160, 128, 6}, {16, 56, 96, 120, 0, 4},
          {64, 32, 64, 80, -128, 2}}},
    };
    return tables;
}

}  // namespace

Json::Value autoTableStart(int base, int generation)
{
    for (const AutoTable& table : autoTables()) {
        if (table.base == base && table.generation == generation) {
            return autoTableDocument(table.columns, table.rows);
        }
    }
    throw std::logic_error("module " + std::to_string(base) + " has no auto table of generation " +
                           std::to_string(generation));
}

void boardAutoTablesAdd(ModuleTable& table)
{
    for (const AutoTable& autoTable : autoTables()) {
        ModuleTable::Module& module = table.existing(autoTable.base);
        int place = -1;
        for (const auto& [id, command] : module.commands) {
            if (command.action == ModuleTable::Action::Get && command.slot == "table") {
                place = id - module.base;
            }
        }
        if (place < 0) {
            throw std::logic_error("module " + std::to_string(autoTable.base) + " reads no table");
        }
        module.get(place, "table", {document("table", autoTableDocument(autoTable.columns, autoTable.rows))},
                   autoTable.generation);
    }
}

}  // namespace board_sim
