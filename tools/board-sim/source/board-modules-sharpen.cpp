#include "board-sim/module-table.h"

namespace board_sim {

namespace {

constexpr int FilterBase = 4002000;

// In Auto mode the filter's levels are the board's: each read finds the
// scene's gain one step further up or down the table, and the levels of
// that row. In Manual mode the stored levels stay.
ModuleTable::Refine filterAutoLevels()
{
    return [tick = Json::ArrayIndex{0}](Json::Value& jReply, int) mutable {
        if (!jReply["auto"].asBool()) {
            return;
        }
        static const Json::Value jRows = autoTableStart(FilterBase, 0)["rows"];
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

void boardModulesSharpenAdd(ModuleTable::Module& filter)
{
    filter.refine(1, filterAutoLevels());
}

}  // namespace board_sim
