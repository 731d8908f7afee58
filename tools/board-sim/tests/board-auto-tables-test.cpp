// The auto-algorithm tables of the simulated board, over every module and
// generation whose table a client can read: each starts with a gain column
// and a few rows of numbers, keeps a table sent to it, and (where the module
// has a Reset) goes back to its first table on a reset.

#include "board-fixture.h"

#include "board-sim/module-table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace board_sim::test {
namespace {

// One generation of a module that reads a table.
struct Reader {
    int base;
    int generation;  // -1: the module's requests name none
    int tableGet;
    int tableSet;
    int reset;  // 0: the module has none
};

std::vector<Reader> readers()
{
    std::vector<Reader> found;
    const ModuleTable table = ModuleTable::board();
    for (const auto& [base, module] : table.all()) {
        Reader reader{base, -1, 0, 0, 0};
        for (const auto& [id, command] : module.commands) {
            if (command.slot == "table") {
                (command.action == ModuleTable::Action::Get ? reader.tableGet : reader.tableSet) = id;
            } else if (command.action == ModuleTable::Action::Reset) {
                reader.reset = id;
            }
        }
        if (reader.tableGet == 0) {
            continue;
        }
        if (module.generations == 0) {
            found.push_back(reader);
        }
        for (int generation = 0; generation < module.generations; ++generation) {
            reader.generation = generation;
            found.push_back(reader);
        }
    }
    return found;
}

std::string rowName(const Reader& reader)
{
    return std::to_string(reader.base) + (reader.generation < 0 ? std::string() : "_" + std::to_string(reader.generation));
}

std::string nameOf(const ::testing::TestParamInfo<Reader>& info)
{
    return rowName(info.param);
}

// Rows print as their names (CTest lists them so).
void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << rowName(reader);
}

// WDR generations 1 and 2 have no auto algorithm: their table stays empty.
bool hasAutoAlgorithm(const Reader& reader)
{
    return !(reader.base == 4003100 && reader.generation < 2);
}

class AutoTableBoardTest : public BoardTest, public ::testing::WithParamInterface<Reader> {
protected:
    Json::Value keys() const
    {
        Json::Value jKeys(Json::objectValue);
        if (GetParam().generation >= 0) {
            jKeys["generation"] = GetParam().generation;
        }
        return jKeys;
    }

    Json::Value tableRead()
    {
        const Json::Value jReply = ask(GetParam().tableGet, keys());
        EXPECT_EQ(jReply["error"].asInt(), 0) << jReply["message"].asString();
        return jReply["table"];
    }
};

TEST_P(AutoTableBoardTest, StartsWithAGainColumnAndAFewRowsOfNumbers)
{
    const Json::Value jTable = tableRead();
    ASSERT_TRUE(jTable["columns"].isArray());
    ASSERT_TRUE(jTable["rows"].isArray());
    if (!hasAutoAlgorithm(GetParam())) {
        EXPECT_TRUE(jTable["rows"].empty());
        return;
    }
    const Json::Value& jColumns = jTable["columns"];
    ASSERT_GE(jColumns.size(), 2u);
    std::string first = jColumns[0].asString();
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(first, "gain");
    for (const Json::Value& jColumn : jColumns) {
        EXPECT_TRUE(jColumn.isString() && !jColumn.asString().empty());
    }
    const Json::Value& jRows = jTable["rows"];
    EXPECT_GE(jRows.size(), 3u);
    EXPECT_LE(jRows.size(), 6u);
    double gain = 0.0;
    for (const Json::Value& jRow : jRows) {
        ASSERT_EQ(jRow.size(), jColumns.size());
        for (const Json::Value& jCell : jRow) {
            EXPECT_TRUE(jCell.isNumeric());
        }
        EXPECT_GT(jRow[0].asDouble(), gain) << "one row per gain, rising";
        gain = jRow[0].asDouble();
    }
}

TEST_P(AutoTableBoardTest, KeepsATableSentToItAndAResetBringsBackTheFirst)
{
    const Json::Value jFirst = tableRead();
    Json::Value jEdited = jFirst;
    Json::Value jRow(Json::arrayValue);
    for (Json::ArrayIndex column = 0; column < std::max(jEdited["columns"].size(), 1u); ++column) {
        jRow.append(0);
    }
    jEdited["rows"].append(jRow);
    if (jEdited["rows"].size() > 1) {
        jEdited["rows"][0][1] = 7.5;
    }
    Json::Value jKeys = keys();
    jKeys["table"] = jEdited;
    ASSERT_EQ(ask(GetParam().tableSet, jKeys)["error"].asInt(), 0);
    EXPECT_EQ(tableRead(), jEdited);
    EXPECT_EQ(tableRead(), jEdited) << "read again";

    if (GetParam().reset != 0) {
        ASSERT_EQ(ask(GetParam().reset, keys())["error"].asInt(), 0);
        EXPECT_EQ(tableRead(), jFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, AutoTableBoardTest, ::testing::ValuesIn(readers()), nameOf);

}  // namespace
}  // namespace board_sim::test
