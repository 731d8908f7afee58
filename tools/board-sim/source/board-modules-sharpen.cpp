#include "board-modules-nr2d.h"

#include "board-sim/module-table.h"

namespace board_sim {

namespace {

// Edge enhancement: weaker sharpening as the gain (and the noise) rises.
Json::Value eeTable()
{
    return autoTableDocument({"gain", "strength", "edge.gain", "uv.gain", "y.gain.up", "y.gain.down"},
                             {{1, 100, 1000, 500, 2000, 2000},
                              {4, 80, 800, 400, 1600, 1600},
                              {16, 56, 500, 300, 1200, 1200},
                              {64, 32, 250, 200, 800, 800}});
}

// Filter: more denoising and less sharpening as the gain rises.
Json::Value filterTable()
{
    return autoTableDocument({"gain", "denoise", "sharpen", "chrV", "chrH"},
                             {{1, 2, 7, 1, 1}, {2, 3, 6, 1, 1}, {4, 5, 5, 2, 2}, {8, 7, 4, 2, 2}, {16, 9, 2, 3, 3}});
}

// In Auto mode the filter's levels are the board's: each read finds the
// scene's gain one step further up or down the table, and the levels of
// that row. In Manual mode the stored levels stay.
ModuleTable::Refine filterAutoLevels()
{
    return [tick = Json::ArrayIndex{0}](Json::Value& jReply, int) mutable {
        if (!jReply["auto"].asBool()) {
            return;
        }
        static const Json::Value jRows = filterTable()["rows"];
        const Json::ArrayIndex last = jRows.size() - 1;
        const Json::ArrayIndex phase = tick++ % (2 * last);
        const Json::Value& jRow = jRows[phase <= last ? phase : 2 * last - phase];
        jReply["denoise"] = jRow[1].asInt();
        jReply["sharpen"] = jRow[2].asInt();
        jReply["chrV"] = jRow[3].asInt();
        jReply["chrH"] = jRow[4].asInt();
    };
}

}  // namespace

void boardModulesSharpenAdd(ModuleTable::Module& ee, ModuleTable::Module& filter)
{
    ee.get(7, "table", {document("table", eeTable())});
    filter.get(7, "table", {document("table", filterTable())}).refine(1, filterAutoLevels());
}

}  // namespace board_sim
