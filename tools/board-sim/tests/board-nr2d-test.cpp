#include "board-fixture.h"

#include "board-sim/bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace board_sim::test {
namespace {

constexpr int ConfigGet = 4001501;
constexpr int ConfigSet = 4001502;
constexpr int TableGet = 4001507;
constexpr int TableSet = 4001508;

class Nr2dBoardTest : public BoardTest {
protected:
    Json::Value generationKeys(int generation)
    {
        Json::Value jKeys(Json::objectValue);
        jKeys["generation"] = generation;
        return jKeys;
    }

    Bytes config(int generation)
    {
        return Bytes::fromBase64(ask(ConfigGet, generationKeys(generation))["config"].asString());
    }

    void configSet(int generation, const Bytes& bytes)
    {
        Json::Value jKeys = generationKeys(generation);
        jKeys["config"] = bytes.base64();
        ASSERT_EQ(ask(ConfigSet, jKeys)["error"].asInt(), 0);
    }

    void enableSet(int generation, bool isOn)
    {
        Json::Value jKeys = generationKeys(generation);
        jKeys["enable"] = isOn;
        ASSERT_EQ(ask(4001504, jKeys)["error"].asInt(), 0);
    }
};

// Each generation has a table of its own: a gain column, one column per
// parameter, rows of numbers.
TEST_F(Nr2dBoardTest, EachGenerationHasItsOwnAutoTable)
{
    const Json::Value jV1 = ask(TableGet, generationKeys(0))["table"];
    const Json::Value jV5 = ask(TableGet, generationKeys(1))["table"];
    EXPECT_EQ(jV1["columns"].size(), 4u);
    EXPECT_EQ(jV5["columns"].size(), 5u);
    for (const Json::Value* pTable : {&jV1, &jV5}) {
        EXPECT_EQ((*pTable)["columns"][0].asString(), "Gain");
        ASSERT_GE((*pTable)["rows"].size(), 2u);
        for (const Json::Value& jRow : (*pTable)["rows"]) {
            ASSERT_EQ(jRow.size(), (*pTable)["columns"].size());
            for (const Json::Value& jCell : jRow) {
                EXPECT_TRUE(jCell.isNumeric());
            }
        }
    }

    // A stored table replaces the generation's own; reset brings it back.
    Json::Value jKeys = generationKeys(1);
    jKeys["table"]["columns"].append("Gain");
    jKeys["table"]["rows"] = Json::Value(Json::arrayValue);
    ASSERT_EQ(ask(TableSet, jKeys)["error"].asInt(), 0);
    EXPECT_EQ(ask(TableGet, generationKeys(1))["table"]["columns"].size(), 1u);
    EXPECT_EQ(ask(TableGet, generationKeys(0))["table"], jV1);
    ask(4001505, generationKeys(1));
    EXPECT_EQ(ask(TableGet, generationKeys(1))["table"], jV5);
}

// In Manual mode, and in Auto mode while the module is off, the board
// reports the parameters as they were stored.
TEST_F(Nr2dBoardTest, ParametersStayAsStoredUnlessTheAutoAlgorithmRuns)
{
    struct Case {
        bool isAuto;
        bool isOn;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        Bytes stored(32);
        stored.u8(0, c.isAuto ? 1 : 0).i32(4, 20).i32(8, 11).i32(12, 22).f64(16, 3.5);
        configSet(0, stored);
        enableSet(0, c.isOn);
        EXPECT_EQ(config(0).bytes(), stored.bytes()) << c.isAuto << c.isOn;
        EXPECT_EQ(config(0).bytes(), stored.bytes()) << c.isAuto << c.isOn;
    }
}

// While the module runs in Auto mode the board reports the parameters its
// algorithm picks as the scene changes, within the ranges of the fields; generation 5 keeps the
// static opacity at or below the moving one; the stored mode and level
// come back as they were.
TEST_F(Nr2dBoardTest, AutoParametersFollowTheSceneWithinTheirRanges)
{
    for (int generation : {0, 1}) {
        SCOPED_TRACE(generation);
        Bytes automatic(32);
        automatic.u8(0, 1).i32(4, 100);
        configSet(generation, automatic);
        enableSet(generation, true);
        std::set<std::string> seen;
        for (int read = 0; read < 40; ++read) {
            const Bytes bytes = config(generation);
            ASSERT_EQ(bytes.size(), 32u);
            EXPECT_EQ(bytes.u8At(0), 1);
            EXPECT_EQ(bytes.i32At(4), 100);
            if (generation == 0) {
                EXPECT_GE(bytes.i32At(8), 0);
                EXPECT_LE(bytes.i32At(8), 127);
                EXPECT_LE(bytes.i32At(12), 127);
            } else {
                EXPECT_GE(bytes.i32At(8), 0);
                EXPECT_LE(bytes.i32At(8), bytes.i32At(12));
                EXPECT_LE(bytes.i32At(12), 100);
            }
            seen.insert(bytes.bytes());
        }
        EXPECT_GT(seen.size(), 10u) << "the parameters move";
    }
}

}  // namespace
}  // namespace board_sim::test
