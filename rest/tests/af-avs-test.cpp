/*
 * Tests Af and Avs. Af's configuration travels as two named keys, "algorithm" and "oneshot",
 * alongside availability and enable. Avs's configuration is a set of scalar keys plus the x and y
 * arrays as Base64. On a set, the simulated board recomputes the damping points itself. The
 * scripted tests check narrowing to 16 bits, zero for absent keys, and that configGet writes
 * members in order, so a missing array throws after the scalars are already in place.
 */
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
    // The search algorithm is sent as its numeric value, 3 here, and the one-shot flag as a JSON
    // boolean.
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
    // Starts from non-default values, so the test proves that absent keys give false and the
    // INVALID algorithm.
    Af::Config config{true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE};
    Af().configGet(config);
    EXPECT_FALSE(config.isOneshort);
    EXPECT_EQ(config.searchAlgorithm, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_INVALID);
}

Avs::Config avsSample()
{
    Avs::Config config{};
    config.isUseParams = true;
    config.acceleration = 2.5f;
    config.baseGain = 0.75f;
    config.fallOff = 0.25f;
    // numItpPoints (20) and dampCount (3) differ, so a test can tell which of the two the board
    // used.
    config.numItpPoints = 20;
    config.theta = 0.5f;
    config.dampCount = 3;
    config.x[0] = 0.5;
    config.x[49] = 1.5;
    config.y[1] = -2.0;
    return config;
}

// A reply that carries `config`, with "num.itp.points" as given.
Json::Value avsReply(const Avs::Config& config, Json::Int64 numItpPoints)
{
    Json::Value jReply;
    jReply["error"] = 0;
    jReply["use.params"] = config.isUseParams;
    jReply["acceleration"] = config.acceleration;
    jReply["gain.base"] = config.baseGain;
    jReply["fall.off"] = config.fallOff;
    // Given separately from config, so a test can send a count that does not fit in 16 bits.
    jReply["num.itp.points"] = numItpPoints;
    jReply["theta"] = config.theta;
    jReply["count"] = config.dampCount;
    jReply["x"] = t_common::Base64::encode(config.x);
    jReply["y"] = t_common::Base64::encode(config.y);
    return jReply;
}

// Compares only the scalar parameters; dampCount, x and y are checked by each test on its own.
void expectParameters(const Avs::Config& got, const Avs::Config& expected)
{
    EXPECT_EQ(got.isUseParams, expected.isUseParams);
    EXPECT_EQ(got.acceleration, expected.acceleration);
    EXPECT_EQ(got.baseGain, expected.baseGain);
    EXPECT_EQ(got.fallOff, expected.fallOff);
    EXPECT_EQ(got.numItpPoints, expected.numItpPoints);
    EXPECT_EQ(got.theta, expected.theta);
}

using AvsTest = BoardTest;

TEST_F(AvsTest, BoardDerivesTheDampingFunctionFromTheParameters)
{
    Avs::Config config{};
    Avs().configGet(config);
    EXPECT_TRUE(config.isUseParams);
    // The board's default has 10 points, with x running from 0 at entry 0 to 1 at entry 9 and zero
    // beyond.
    EXPECT_EQ(config.numItpPoints, 10u);
    EXPECT_EQ(config.dampCount, 10);
    EXPECT_EQ(config.x[0], 0.0);
    EXPECT_EQ(config.x[9], 1.0);
    EXPECT_EQ(config.x[10], 0.0);

    Avs::Config sent = avsSample();
    Avs().configSet(sent);

    Avs::Config back{};
    Avs().configGet(back);
    expectParameters(back, sent);
    // The board ignores the sent dampCount (3) and derives 20 points from numItpPoints, so the
    // last point, x[19], is 1.
    EXPECT_EQ(back.dampCount, 20);  // the board's, from "num.itp.points"
    EXPECT_EQ(back.x[19], 1.0);
    EXPECT_NE(bytesOfRecord(back.y), bytesOfRecord(config.y));

    sent.isUseParams = false;
    Avs().configSet(sent).configGet(back);
    EXPECT_FALSE(back.isUseParams);
    // With isUseParams false, the board reports its own 5 explicit points instead.
    EXPECT_EQ(back.dampCount, 5);  // the board's explicit points
}

TEST_F(AvsTest, StatusChangesFromOneRequestToTheNext)
{
    Avs::Status first{};
    Avs::Status second{};
    Avs().statusGet(first).statusGet(second);
    EXPECT_NE(first.displacement, second.displacement);
    for (const auto& pair : {first.displacement, first.offset, second.displacement, second.offset}) {
        // Each component of both pairs stays within plus or minus 20.
        EXPECT_LE(std::abs(pair.first), 20);
        EXPECT_LE(std::abs(pair.second), 20);
    }
}

TEST_F(ScriptedTest, AvsConfigGetKeepsTheLow16BitsOfTheInterpolationPoints)
{
    const Avs::Config sent = avsSample();
    // 65537 is 0x10001, and its low 16 bits give 1, the numItpPoints that configGet is expected to
    // read.
    const Json::Value jReply = avsReply(sent, 65537);
    EXPECT_EQ(jReply["x"].asString().size(), 536u);
    reply(jsonText(jReply));

    Avs::Config config{};
    Avs().configGet(config);
    Avs::Config expected = sent;
    expected.numItpPoints = 1;
    expectParameters(config, expected);
    // Scripted replies are not derived from anything, so the reply's "count" of 3 is read as it
    // stands.
    EXPECT_EQ(config.dampCount, 3);
    EXPECT_EQ(bytesOfRecord(config.x), bytesOfRecord(sent.x));
    EXPECT_EQ(bytesOfRecord(config.y), bytesOfRecord(sent.y));
}

// The members are written one after the other: a missing "x" leaves x and y
// as they were, a missing "y" only y.
TEST_F(ScriptedTest, AvsConfigGetWithoutPointsRaisesAfterTheScalars)
{
    for (const char* missing : {"x", "y"}) {
        Json::Value jReply = avsReply(avsSample(), 20);
        jReply.removeMember(missing);
        reply(jsonText(jReply));

        Avs::Config config{};
        patternFill(config.x);
        patternFill(config.y);
        // By the time of the throw, the scalars and dampCount are already written; only the
        // missing array and those after it keep the fill pattern.
        expectSizeError([&] { Avs().configGet(config); });
        expectParameters(config, avsSample());
        EXPECT_EQ(config.dampCount, 3) << missing;
        EXPECT_EQ(isPattern(config.x), std::string(missing) == "x") << missing;
        EXPECT_TRUE(isPattern(config.y)) << missing;
    }
}

TEST_F(ScriptedTest, AvsStatusNarrowsEachValueTo16Bits)
{
    reply(R"({"error":0,"displacement":{"x":-7,"y":70000},"offset":{"x":3,"y":-2}})");
    Avs::Status status{};
    Avs().statusGet(status);
    // 70000 narrows to 4464 (70000 − 65536), while -7 keeps its sign.
    EXPECT_EQ(status.displacement, std::make_pair(int16_t{-7}, int16_t{4464}));
    EXPECT_EQ(status.offset, std::make_pair(int16_t{3}, int16_t{-2}));

    reply(R"({"error":0,"offset":{"y":5}})");
    Avs().statusGet(status);
    EXPECT_EQ(status.displacement, std::make_pair(int16_t{0}, int16_t{0}));
    // Absent keys read as 0, and a lone "y" still sets only its own half of the pair.
    EXPECT_EQ(status.offset, std::make_pair(int16_t{0}, int16_t{5}));
}

}  // namespace
}  // namespace rest::test
