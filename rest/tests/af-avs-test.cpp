#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/af.h"
#include "rest/avs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rest::test {
namespace {

using AfTest = BoardTest;

TEST_F(AfTest, ConfigSetSendsTheAlgorithmAsNumberAndOneShotAsFlag)
{
    Af::Config config{};
    config.searchAlgorithm = FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING;
    config.isOneshort = true;
    Af().configSet(config);
    EXPECT_EQ(lastRequest()["algorithm"], Json::Value(3));
    EXPECT_EQ(lastRequest()["oneshot"], Json::Value(true));

    Af::Config back{};
    Af().configGet(back);
    EXPECT_EQ(back.searchAlgorithm, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING);
    EXPECT_TRUE(back.isOneshort);
}

TEST_F(AfTest, BoardHasAutoFocusAndItsEnableRoundTrips)
{
    bool isAvailable = false;
    Af().availableGet(isAvailable);
    EXPECT_TRUE(isAvailable);

    bool isEnable = false;
    Af().enableSet(true).enableGet(isEnable);
    EXPECT_TRUE(isEnable);
}

TEST_F(ScriptedTest, AfAbsentKeysReadAsFalseAndZero)
{
    reply(R"({"error":0})");
    bool isAvailable = true;
    Af().availableGet(isAvailable);
    EXPECT_FALSE(isAvailable);

    reply(R"({"error":0})");
    Af::Config config{true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE};
    Af().configGet(config);
    EXPECT_FALSE(config.isOneshort);
    EXPECT_EQ(config.searchAlgorithm, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_INVALID);
}

using AvsTest = BoardTest;

TEST_F(AvsTest, BoardDerivesTheDampingFunctionFromTheParameters)
{
    Avs::Config config{};
    Avs().configGet(config);
    EXPECT_TRUE(config.isUseParams);
    EXPECT_EQ(config.numItpPoints, 10u);
    EXPECT_EQ(config.dampCount, 10);
    EXPECT_EQ(config.x[0], 0.0);
    EXPECT_EQ(config.x[9], 1.0);
    EXPECT_EQ(config.x[10], 0.0);

    Avs::Config sent{};
    sent.isUseParams = true;
    sent.acceleration = 2.5f;
    sent.baseGain = 0.75f;
    sent.fallOff = 0.25f;
    sent.numItpPoints = 20;
    sent.theta = 0.5f;
    sent.dampCount = 3;  // never sent
    Avs().configSet(sent);

    Avs::Config back{};
    Avs().configGet(back);
    EXPECT_TRUE(back.isUseParams);
    EXPECT_EQ(back.acceleration, 2.5f);
    EXPECT_EQ(back.baseGain, 0.75f);
    EXPECT_EQ(back.fallOff, 0.25f);
    EXPECT_EQ(back.numItpPoints, 20u);
    EXPECT_EQ(back.theta, 0.5f);
    EXPECT_EQ(back.dampCount, 20);
    EXPECT_EQ(back.x[19], 1.0);
    EXPECT_NE(rawBytes(back.y), rawBytes(config.y));

    sent.isUseParams = false;
    Avs().configSet(sent).configGet(back);
    EXPECT_FALSE(back.isUseParams);
    EXPECT_EQ(back.dampCount, 5);  // the board's explicit points
}

TEST_F(AvsTest, StatusChangesFromOneRequestToTheNext)
{
    Avs::Status first{};
    Avs::Status second{};
    Avs().statusGet(first).statusGet(second);
    EXPECT_NE(first.displacement, second.displacement);
    for (const auto& pair : {first.displacement, first.offset, second.displacement, second.offset}) {
        EXPECT_LE(std::abs(pair.first), 20);
        EXPECT_LE(std::abs(pair.second), 20);
    }
}

TEST_F(ScriptedTest, AvsConfigGetKeepsTheLow16BitsOfTheInterpolationPoints)
{
    board_sim::Bytes x(400);
    board_sim::Bytes y(400);
    x.f64(0, 0.5).f64(392, 1.5);
    y.f64(8, -2.0);
    EXPECT_EQ(x.base64().size(), 536u);

    Json::Value jReply;
    jReply["error"] = 0;
    jReply["use.params"] = false;
    jReply["acceleration"] = 1.25;
    jReply["gain.base"] = 2.0;
    jReply["fall.off"] = 0.5;
    jReply["num.itp.points"] = 65537;
    jReply["theta"] = 0.125;
    jReply["count"] = 50;
    jReply["x"] = x.base64();
    jReply["y"] = y.base64();
    reply(jsonText(jReply));

    Avs::Config config{};
    config.isUseParams = true;
    Avs().configGet(config);
    EXPECT_FALSE(config.isUseParams);
    EXPECT_EQ(config.acceleration, 1.25f);
    EXPECT_EQ(config.baseGain, 2.0f);
    EXPECT_EQ(config.fallOff, 0.5f);
    EXPECT_EQ(config.numItpPoints, 1u);
    EXPECT_EQ(config.theta, 0.125f);
    EXPECT_EQ(config.dampCount, 50);
    EXPECT_EQ(config.x[0], 0.5);
    EXPECT_EQ(config.x[49], 1.5);
    EXPECT_EQ(config.y[1], -2.0);
}

// The members are written one after the other: a missing "x" leaves x and y
// as they were, a missing "y" only y.
TEST_F(ScriptedTest, AvsConfigGetWithoutPointsRaisesAfterTheScalars)
{
    for (const char* missing : {"x", "y"}) {
        Json::Value jReply;
        jReply["error"] = 0;
        jReply["use.params"] = true;
        jReply["acceleration"] = 3.0;
        jReply["gain.base"] = 1.0;
        jReply["fall.off"] = 0.5;
        jReply["num.itp.points"] = 7;
        jReply["theta"] = 0.25;
        jReply["count"] = 7;
        jReply["x"] = board_sim::Bytes(400).base64();
        jReply["y"] = board_sim::Bytes(400).base64();
        jReply.removeMember(missing);
        reply(jsonText(jReply));

        Avs::Config config{};
        patternFill(config.x);
        patternFill(config.y);
        expectSizeError([&] { Avs().configGet(config); });
        EXPECT_TRUE(config.isUseParams) << missing;
        EXPECT_EQ(config.acceleration, 3.0f) << missing;
        EXPECT_EQ(config.numItpPoints, 7u) << missing;
        EXPECT_EQ(config.dampCount, 7) << missing;
        EXPECT_EQ(isPattern(config.x), std::string(missing) == "x") << missing;
        EXPECT_TRUE(isPattern(config.y)) << missing;
    }
}

TEST_F(ScriptedTest, AvsStatusNarrowsEachValueTo16Bits)
{
    reply(R"({"error":0,"displacement":{"x":-7,"y":70000},"offset":{"x":3,"y":-2}})");
    Avs::Status status{};
    Avs().statusGet(status);
    EXPECT_EQ(status.displacement, std::make_pair(int16_t{-7}, int16_t{4464}));
    EXPECT_EQ(status.offset, std::make_pair(int16_t{3}, int16_t{-2}));

    reply(R"({"error":0,"offset":{"y":5}})");
    Avs().statusGet(status);
    EXPECT_EQ(status.displacement, std::make_pair(int16_t{0}, int16_t{0}));
    EXPECT_EQ(status.offset, std::make_pair(int16_t{0}, int16_t{5}));
}

}  // namespace
}  // namespace rest::test
