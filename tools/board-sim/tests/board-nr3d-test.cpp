// The simulated board's 3D noise reduction module: a record and an
// auto-algorithm table per generation, and in Auto mode the parameters of
// generation 1 that its algorithm moves.

#include "board-fixture.h"

#include "board-sim/bytes.h"

#include <gtest/gtest.h>

#include <set>

namespace board_sim::test {
namespace {

constexpr int ConfigGet = 4001601;
constexpr int ConfigSet = 4001602;
constexpr int Reset = 4001605;
constexpr int TableGet = 4001607;

class Nr3dBoardTest : public BoardTest {
protected:
    static Json::Value generation(int value)
    {
        Json::Value jKeys(Json::objectValue);
        jKeys["generation"] = value;
        return jKeys;
    }

    Bytes config(int value) { return Bytes::fromBase64(ask(ConfigGet, generation(value))["config"].asString()); }

    void configSet(int value, const Bytes& bytes)
    {
        Json::Value jKeys = generation(value);
        jKeys["config"] = bytes.base64();
        ASSERT_EQ(ask(ConfigSet, jKeys)["error"].asInt(), 0);
    }
};

TEST_F(Nr3dBoardTest, EachGenerationHasARecordInItsRangesAndATableOfItsOwn)
{
    // Generation 1 in Manual mode; 3 and 3.2 with their TNR on.
    EXPECT_EQ(config(0).size(), 64u);
    EXPECT_EQ(config(0).u8At(0), 0);
    EXPECT_EQ(config(0).i32At(24), 50);
    EXPECT_EQ(config(1).u8At(24), 1);
    EXPECT_EQ(config(2).u8At(24), 1);
    // Generation 3.2: the ranges 3 to 7 of the window sizes.
    for (size_t offset : {54u, 55u, 56u}) {
        EXPECT_GE(config(2).u8At(offset), 3);
        EXPECT_LE(config(2).u8At(offset), 7);
    }

    std::set<int> widths;
    for (int value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        const Json::Value jTable = ask(TableGet, generation(value))["table"];
        EXPECT_EQ(jTable["columns"][0].asString(), "Gain");
        ASSERT_GE(jTable["rows"].size(), 2u);
        for (const Json::Value& jRow : jTable["rows"]) {
            ASSERT_EQ(jRow.size(), jTable["columns"].size());
        }
        widths.insert(int(jTable["columns"].size()));
    }
    EXPECT_EQ(widths.size(), 3u) << "a table per generation";
}

// Generation 1 in Auto mode reports the table's parameters as the scene's
// gain moves; in Manual mode, and in the other generations, what was stored.
TEST_F(Nr3dBoardTest, InAutoModeGenerationOneReportsMovingParameters)
{
    configSet(0, Bytes(64).u8(0, 1).f64(8, 50.0).i32(16, 1).i32(20, 2).i32(24, 3));
    std::set<int> strengths;
    for (int i = 0; i < 20; ++i) {
        const Bytes read = config(0);
        EXPECT_EQ(read.u8At(0), 1) << "still Auto";
        EXPECT_GE(read.i32At(24), 40);
        EXPECT_LE(read.i32At(24), 90);
        strengths.insert(read.i32At(24));
    }
    EXPECT_GT(strengths.size(), 2u);

    configSet(0, Bytes(64).i32(24, 3));
    EXPECT_EQ(config(0).i32At(24), 3);

    configSet(1, Bytes(64).u8(8, 1).u16(30, 5));
    EXPECT_EQ(config(1).u8At(30), 5) << "generation 3 keeps its record";

    // Reset restores the generation's first record.
    ASSERT_EQ(ask(Reset, generation(0))["error"].asInt(), 0);
    EXPECT_EQ(config(0).i32At(24), 50);
}

}  // namespace
}  // namespace board_sim::test
