/*
 * Tests of the Cnr and Cnr2 request classes: which JSON keys and types each configSet sends, and
 * how configGet narrows the board's JSON numbers back into the record's fields. cnr2Sample gives
 * every Cnr2 field a distinct value, 1 to 8 for the floats and 9 to 14 for the integers. A key
 * sent under the wrong name or read into the wrong field therefore shows up as a mismatch in
 * expectSame or in the key checks. ScriptedTest replies feed values the simulated board would not
 * produce, such as out-of-range integers and absent keys.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/cnr.h"
#include "rest/cnr2.h"

#include <gtest/gtest.h>

namespace rest::test {
namespace {

Cnr2::Config cnr2Sample()
{
    Cnr2::Config config{};
    config.ynr_enable = true;
    config.cnr_enable = true;
    for (int i = 0; i < 4; ++i) {
        // The four layer sigmas get 1 to 4 and the three merge sigmas get 5 to 7, the order of the
        // doubles list in the first test.
        config.c_sigma_layer[i] = static_cast<float>(i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        config.c_sigma_merge[i] = static_cast<float>(i + 5);
    }
    config.y_sigma = 8.0f;
    config.bit = 9;
    config.cnr_strength1 = 10;
    config.cnr_strength2 = 11;
    config.ynr_strength1 = 12;
    config.ynr_strength2 = 13;
    config.texture_mask_select = 14;
    return config;
}

// Compares field by field, so only the fields matter and no other bytes of the record. The
// streamed index tells which array element differed.
void expectSame(const Cnr2::Config& got, const Cnr2::Config& expected)
{
    EXPECT_EQ(got.ynr_enable, expected.ynr_enable);
    EXPECT_EQ(got.cnr_enable, expected.cnr_enable);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got.c_sigma_layer[i], expected.c_sigma_layer[i]) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.c_sigma_merge[i], expected.c_sigma_merge[i]) << i;
    }
    EXPECT_EQ(got.y_sigma, expected.y_sigma);
    EXPECT_EQ(got.bit, expected.bit);
    EXPECT_EQ(got.cnr_strength1, expected.cnr_strength1);
    EXPECT_EQ(got.cnr_strength2, expected.cnr_strength2);
    EXPECT_EQ(got.ynr_strength1, expected.ynr_strength1);
    EXPECT_EQ(got.ynr_strength2, expected.ynr_strength2);
    EXPECT_EQ(got.texture_mask_select, expected.texture_mask_select);
}

using Cnr2Test = BoardTest;

TEST_F(Cnr2Test, ConfigSetSendsSixteenNamedKeysAndReadsThemBack)
{
    Cnr2().configSet(cnr2Sample());
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["id"].asInt(), 4001002);
    EXPECT_EQ(jQuery["enable_y"], Json::Value(true));
    EXPECT_EQ(jQuery["enable_c"], Json::Value(true));
    // The eight float fields must go out as JSON reals, in sample order 1 to 8.
    const char* const doubles[] = {"cSigmaLayer0", "cSigmaLayer1", "cSigmaLayer2", "cSigmaLayer3",
                                   "cSigmaMerge0", "cSigmaMerge1", "cSigmaMerge2", "ySigma"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(jQuery[doubles[i]].type(), Json::realValue) << doubles[i];
        EXPECT_EQ(jQuery[doubles[i]].asDouble(), static_cast<double>(i + 1)) << doubles[i];
    }
    // The six small integer fields go out as JSON integers with values 9 to 14.
    const char* const integers[] = {"bit", "cnrStrength1", "cnrStrength2", "ynrStrength1", "ynrStrength2",
                                    "textureMask"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(jQuery[integers[i]].isIntegral()) << integers[i];
        EXPECT_EQ(jQuery[integers[i]].asInt(), i + 9) << integers[i];
    }

    Cnr2::Config back{};
    Cnr2().configGet(back);
    expectSame(back, cnr2Sample());
}

TEST_F(Cnr2Test, FloatsTravelWidenedAndComeBackAsTheSameFloat)
{
    Cnr2::Config config = cnr2Sample();
    // 0.1f is not exactly 0.1. The request must hold the float widened to double, and reading it
    // back must narrow to the very same float.
    config.y_sigma = 0.1f;
    config.bit = 255;
    Cnr2().configSet(config);
    EXPECT_EQ(lastRequest()["ySigma"].asDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(lastRequest()["bit"].asInt(), 255);

    Cnr2::Config back{};
    Cnr2().configGet(back);
    EXPECT_EQ(back.y_sigma, 0.1f);
    EXPECT_EQ(back.bit, 255);
}

TEST_F(Cnr2Test, ResetSendsOnlyItsNameAndIdAndRestoresTheBoardsValues)
{
    // The board's starting values, read before anything changes them.
    Cnr2::Config boardDefault{};
    Cnr2().configGet(boardDefault);
    Cnr2().configSet(cnr2Sample());

    Cnr2().reset();
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Cnr2::reset()");
    EXPECT_EQ(jQuery["id"].asInt(), 4001003);
    // Only function and id are sent.
    EXPECT_EQ(jQuery.size(), 2u);

    // Filled with the sample first, so any field the reset failed to restore would still show the
    // sample.
    Cnr2::Config back = cnr2Sample();
    Cnr2().configGet(back);
    expectSame(back, boardDefault);
}

TEST_F(ScriptedTest, Cnr2SmallIntegersKeepTheirLow8Bits)
{
    // bit 300 keeps its low 8 bits, 300 − 256 = 44; −1 becomes 255 and 256 becomes 0. Keys absent
    // from the reply, such as enable_c and cSigmaLayer0, read as false or zero.
    reply(R"({"error":0,"enable_y":true,"bit":300,"cnrStrength1":-1,"textureMask":256,"ySigma":2.5})");
    Cnr2::Config config = cnr2Sample();
    Cnr2().configGet(config);
    EXPECT_TRUE(config.ynr_enable);
    EXPECT_FALSE(config.cnr_enable);
    EXPECT_EQ(config.c_sigma_layer[0], 0.0f);
    EXPECT_EQ(config.y_sigma, 2.5f);
    EXPECT_EQ(config.bit, 44);
    EXPECT_EQ(config.cnr_strength1, 255);
    EXPECT_EQ(config.cnr_strength2, 0);
    EXPECT_EQ(config.texture_mask_select, 0);
}

using CnrTest = BoardTest;

TEST_F(CnrTest, ThresholdsTravelAsUnsignedNumbers)
{
    // Aggregate order is tc1, then tc2.
    Cnr::Config config{123, 4567};
    Cnr().configSet(config);
    EXPECT_EQ(lastRequest()["tc1"].asUInt(), 123u);
    EXPECT_EQ(lastRequest()["tc2"].asUInt(), 4567u);
    Cnr::Config back{};
    Cnr().configGet(back);
    EXPECT_EQ(back.tc1, 123u);
    EXPECT_EQ(back.tc2, 4567u);

    bool isEnable = false;
    Cnr().enableSet(true).enableGet(isEnable);
    EXPECT_TRUE(isEnable);
}

// A threshold above the signed range goes out but cannot come back.
TEST_F(CnrTest, ThresholdAboveTheSignedRangeCannotBeReadBack)
{
    // 3000000000 is above 2147483647, so the JSON value is unsigned only and not a signed int.
    Cnr::Config config{3000000000u, 1};
    Cnr().configSet(config);
    EXPECT_TRUE(lastRequest()["tc1"].isUInt());
    EXPECT_FALSE(lastRequest()["tc1"].isInt());
    EXPECT_EQ(lastRequest()["tc1"].asUInt(), 3000000000u);

    Cnr::Config back{5, 6};
    // Reading the value back as a signed int raises Json::LogicError. Both fields keep their old
    // values 5 and 6.
    EXPECT_THROW(Cnr().configGet(back), Json::LogicError);
    EXPECT_EQ(back.tc1, 5u);
    EXPECT_EQ(back.tc2, 6u);
}

TEST_F(ScriptedTest, CnrThresholdsKeepTheBitPatternOfTheSignedValue)
{
    // tc2 is absent and reads as 0, replacing the 2 set before.
    reply(R"({"error":0,"tc1":10})");
    Cnr::Config config{1, 2};
    Cnr().configGet(config);
    EXPECT_EQ(config.tc1, 10u);
    EXPECT_EQ(config.tc2, 0u);

    // −1 comes back as 4294967295, the same 32 bits read unsigned; 2147483647 is the largest value
    // that passes unchanged both ways.
    reply(R"({"error":0,"tc1":-1,"tc2":2147483647})");
    Cnr().configGet(config);
    EXPECT_EQ(config.tc1, 4294967295u);
    EXPECT_EQ(config.tc2, 2147483647u);
}

}  // namespace
}  // namespace rest::test
