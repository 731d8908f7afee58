// The edge enhancement and filter modules of the simulated board: their
// auto tables, and the filter levels its auto algorithm picks.

#include "board-fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace board_sim::test {
namespace {

using SharpenBoardTest = BoardTest;

// Command ids of the filter module, plus the table command of the edge enhancement module, sent
// through the fixture's ask.
constexpr int FilterConfigGet = 4002001;
constexpr int FilterConfigSet = 4002002;
constexpr int FilterTableGet = 4002007;
constexpr int FilterReset = 4002005;
constexpr int EeTableGet = 4001907;

TEST_F(SharpenBoardTest, AutoTablesHaveAColumnPerValueAndARowPerGain)
{
    // For both tables the reply's "table" holds a "columns" array headed by "gain" and a "rows"
    // array with at least three rows. Each row has one entry per column, so a row's index lines up
    // with a column name.
    for (int id : {EeTableGet, FilterTableGet}) {
        SCOPED_TRACE(id);
        const Json::Value jTable = ask(id)["table"];
        ASSERT_TRUE(jTable["columns"].isArray());
        ASSERT_GE(jTable["rows"].size(), 3u);
        EXPECT_EQ(jTable["columns"][0].asString(), "gain");
        for (const Json::Value& jRow : jTable["rows"]) {
            EXPECT_EQ(jRow.size(), jTable["columns"].size());
        }
    }
}

// In Auto mode each read gives the levels of another row of the table; in
// Manual mode the stored levels stay.
TEST_F(SharpenBoardTest, FilterLevelsFollowTheAutoAlgorithmOnlyInAutoMode)
{
    // The rows are fetched once. Column 0 of each row is the gain, and columns 1 to 4 are compared
    // with the four levels that a read reports.
    const Json::Value jRows = ask(FilterTableGet)["table"]["rows"];
    std::set<std::tuple<int, int, int, int>> seen;
    // For "every row in turn" to hold after ten reads, the table can have at most ten rows, and
    // each row's four levels must differ from every other row's.
    for (int i = 0; i < 10; ++i) {
        const Json::Value jConfig = ask(FilterConfigGet);
        ASSERT_TRUE(jConfig["auto"].asBool());
        const auto levels = std::make_tuple(jConfig["denoise"].asInt(), jConfig["sharpen"].asInt(),
                                            jConfig["chrV"].asInt(), jConfig["chrH"].asInt());
        bool isRow = false;
        for (const Json::Value& jRow : jRows) {
            isRow = isRow || levels == std::make_tuple(jRow[1].asInt(), jRow[2].asInt(), jRow[3].asInt(),
                                                        jRow[4].asInt());
        }
        EXPECT_TRUE(isRow) << "a row of the table";
        seen.insert(levels);
    }
    EXPECT_EQ(seen.size(), jRows.size()) << "every row in turn";

    // A Manual record with fixed levels. All three reads must return 8 and 3, which shows the auto
    // algorithm no longer replaces them.
    Json::Value jManual;
    jManual["auto"] = false;
    jManual["denoise"] = 8;
    jManual["sharpen"] = 1;
    jManual["chrV"] = 0;
    jManual["chrH"] = 3;
    ASSERT_EQ(ask(FilterConfigSet, jManual)["error"].asInt(), 0);
    for (int i = 0; i < 3; ++i) {
        const Json::Value jConfig = ask(FilterConfigGet);
        EXPECT_EQ(jConfig["denoise"].asInt(), 8);
        EXPECT_EQ(jConfig["chrH"].asInt(), 3);
    }

    // The reset's reply is not checked, only that Auto mode comes back after it.
    ask(FilterReset);
    EXPECT_TRUE(ask(FilterConfigGet)["auto"].asBool()) << "a reset restores Auto mode";
}

}  // namespace
}  // namespace board_sim::test
