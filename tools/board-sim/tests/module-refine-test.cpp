#include "board-fixture.h"

#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace board_sim::test {
namespace {

TEST(ModuleRefine, OnlyAGetCanBeRefined)
{
    ModuleTable table;
    ModuleTable::Module& module = table.module(4009900).configGet(1, {integer("level")}).configSet(2);
    const auto noChange = [](Json::Value&, int) {};
    EXPECT_NO_THROW(module.refine(1, noChange));
    EXPECT_THROW(module.refine(2, noChange), std::logic_error);
    EXPECT_THROW(module.refine(3, noChange), std::logic_error);
}

using ColourBoardTest = BoardTest;

// The statuses the pages plot change from one request to the next, per
// generation where the module has them.
TEST_F(ColourBoardTest, PlottedStatusesChangeFromOneRequestToTheNext)
{
    struct Status {
        int id;
        const char* key;
        int generation;
    };
    for (const Status& status : {Status{4000106, "status", 0}, Status{4000106, "status", 1},
                                 Status{4000506, "status", -1}, Status{4000405, "displacement", -1},
                                 Status{4000405, "offset", -1}, Status{4000803, "status", -1}}) {
        Json::Value jKeys(Json::objectValue);
        if (status.generation >= 0) {
            jKeys["generation"] = status.generation;
        }
        const Json::Value jFirst = ask(status.id, jKeys);
        const Json::Value jSecond = ask(status.id, jKeys);
        EXPECT_EQ(jFirst["error"].asInt(), 0) << status.id;
        EXPECT_NE(jFirst[status.key], jSecond[status.key]) << status.id << " " << status.key;
    }
    Json::Value jKeys;
    jKeys["generation"] = 1;
    EXPECT_EQ(Bytes::fromBase64(ask(4000106, jKeys)["status"].asString()).size(), 1536u);
    EXPECT_EQ(Bytes::fromBase64(ask(4000506)["status"].asString()).size(), 32u);
    EXPECT_EQ(Bytes::fromBase64(ask(4000803)["status"].asString()).size(), 56u);
}

// While AE runs (either generation) the sensor's long exposure follows the
// scene, so the AE pages' strip chart moves; otherwise it is the stored one.
TEST_F(ColourBoardTest, SensorExposureMovesOnlyWhileAeRuns)
{
    const auto longExposure = [this] {
        const Bytes config = Bytes::fromBase64(ask(80001)["config"].asString());
        return std::make_pair(config.f32At(12), config.f32At(16));
    };
    const auto still = longExposure();
    EXPECT_EQ(longExposure(), still);
    for (int generation : {0, 1}) {
        Json::Value jKeys;
        jKeys["generation"] = generation;
        jKeys["enable"] = true;
        ASSERT_EQ(ask(4000104, jKeys)["error"].asInt(), 0);
        std::set<std::pair<float, float>> seen;
        for (int i = 0; i < 20; ++i) {
            const auto exposure = longExposure();
            EXPECT_GE(exposure.first, still.first);
            EXPECT_GE(exposure.second, still.second);
            seen.insert(exposure);
        }
        EXPECT_GT(seen.size(), 5u) << "generation " << generation;
        jKeys["enable"] = false;
        ask(4000104, jKeys);
        EXPECT_EQ(longExposure(), still);
    }
}

// The board keeps its own profile list whatever a client sends in its place,
// and keeps the chosen profile within the list.
TEST_F(ColourBoardTest, AwbProfilesAreTheBoards)
{
    Bytes sent(212);
    sent.i32(0, 42).u8(4, 1).i32(8, 99).text(12, 20, "mine");
    Json::Value jKeys;
    jKeys["config"] = sent.base64();
    ASSERT_EQ(ask(4000502, jKeys)["error"].asInt(), 0);

    const Bytes config = Bytes::fromBase64(ask(4000501)["config"].asString());
    ASSERT_EQ(config.size(), 212u);
    EXPECT_EQ(config.i32At(8), 7);
    EXPECT_EQ(config.i32At(0), 6);  // the last profile
    EXPECT_EQ(config.u8At(4), 1);
    EXPECT_EQ(config.bytes().substr(12, 2), std::string("A\0", 2));
}

}  // namespace
}  // namespace board_sim::test
