/*
 * Tests three small Bayer blocks. Dpcc and Ge send their configuration as a four-byte base64
 * record, while Dpf sends its seven values as separate JSON keys with their own types and reads
 * them back key by key. Scripted tests check the exact requests and how replies fill the
 * configuration, including truncation of sigma values and a throw that leaves later members
 * untouched. The board test sets each block and reads it back.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "exception.h"
#include "rest/dpcc.h"
#include "rest/dpf.h"
#include "rest/ge.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace rest::test {
namespace {

using BayerScriptedTest = ScriptedTest;

// The seven members of two prefilter configurations are equal.
void expectSameDpf(const Dpf::Config& actual, const Dpf::Config& expected)
{
    // Dpf travels as keys rather than a record, so its configurations are compared member by
    // member.
    EXPECT_EQ(actual.isAdaptive, expected.isAdaptive);
    EXPECT_EQ(actual.divisionFactor, expected.divisionFactor);
    EXPECT_EQ(actual.gradient, expected.gradient);
    EXPECT_EQ(actual.minimumBound, expected.minimumBound);
    EXPECT_EQ(actual.offset, expected.offset);
    EXPECT_EQ(actual.sigmaGreen, expected.sigmaGreen);
    EXPECT_EQ(actual.sigmaRedBlue, expected.sigmaRedBlue);
}
using BayerTest = BoardTest;

TEST_F(BayerScriptedTest, DpccSetThreeIsItsFourBytes)
{
    reply("{}");
    Dpcc::Config config{};
    config.index_set = 3;
    Dpcc().configSet(config);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dpcc::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001702);
    const std::string text = jQuery["config"].asString();
    // Index set 3 as a little-endian 32-bit value is the bytes 03 00 00 00, and four bytes encode
    // to eight characters with two padding signs.
    EXPECT_EQ(text, "AwAAAA==");
    EXPECT_EQ(bytesOf(text), std::string("\x03\0\0\0", 4));
}

TEST_F(BayerScriptedTest, GeStrengthMinusOneIsAllOnesBothWays)
{
    reply("{}");
    Ge::Config config{};
    config.strength = -1;
    Ge().configSet(config);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Ge::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4002202);
    // Strength -1 in two's complement is four 0xFF bytes.
    EXPECT_EQ(bytesOf(jQuery["config"].asString()), std::string(4, '\xFF'));

    // Echoing the sent record back checks that the four bytes read as -1 again.
    reply(R"({"config": ")" + jQuery["config"].asString() + R"("})");
    Ge::Config read{};
    Ge().configGet(read);
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002201);
    EXPECT_EQ(read.strength, -1);
}

TEST_F(BayerScriptedTest, DpfSendsItsSevenKeysWithTheirTypes)
{
    reply("{}");
    Dpf::Config config{};
    config.isAdaptive = false;
    config.divisionFactor = 64;
    config.gradient = 0.25f;
    config.minimumBound = 16;
    config.offset = 8;
    config.sigmaGreen = 4;
    config.sigmaRedBlue = 6;
    Dpf().configSet(config);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dpf::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001802);
    EXPECT_EQ(jQuery.size(), 9u);  // "function", "id" and the seven keys
    EXPECT_TRUE(jQuery["adaptive"].isBool());
    EXPECT_FALSE(jQuery["adaptive"].asBool());
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"div", 64.0}, {"gradient", 0.25}, {"min", 16.0}, {"offset", 8.0}}) {
        // The four float members go out as JSON doubles; 0.25 is exact in float, so comparing with
        // the double holds.
        EXPECT_TRUE(jQuery[key].isDouble()) << key;
        EXPECT_EQ(jQuery[key].asDouble(), value) << key;
    }
    // The sigma values go out as JSON integers, not doubles.
    EXPECT_TRUE(jQuery["sigma.green"].isInt());
    EXPECT_EQ(jQuery["sigma.green"].asInt(), 4);
    EXPECT_EQ(jQuery["sigma.red.blue"].asInt(), 6);

    // The same document as a reply fills the same values.
    Json::Value jReply = jQuery;
    jReply.removeMember("function");
    jReply.removeMember("id");
    reply(jReply.toStyledString());
    Dpf::Config read;
    // Filling every byte with 0x5A first means any member configGet failed to write would not
    // compare equal.
    recordFill(read, 0x5A);
    Dpf().configGet(read);
    expectSameDpf(read, config);
}

TEST_F(BayerScriptedTest, DpfSigmaKeepsItsLowEightBits)
{
    reply(R"({"adaptive": true, "sigma.green": 260, "sigma.red.blue": 255})");
    Dpf::Config config{};
    Dpf().configGet(config);
    EXPECT_TRUE(config.isAdaptive);
    // Only the low eight bits are kept: 260 is 256 plus 4, so sigmaGreen reads 4, while 255 fits
    // unchanged.
    EXPECT_EQ(config.sigmaGreen, 4);
    EXPECT_EQ(config.sigmaRedBlue, 255);
    EXPECT_EQ(config.divisionFactor, 0.0f);  // absent keys read as 0
}

TEST_F(BayerScriptedTest, DpfNegativeSigmaRaisesAfterTheEarlierKeys)
{
    reply(R"({"adaptive": true, "div": 32, "gradient": 0.5, "min": 4, "offset": 2,
              "sigma.green": -1, "sigma.red.blue": 9})");
    Dpf::Config config{};
    config.sigmaGreen = 11;
    config.sigmaRedBlue = 12;
    // sigma.green -1 makes configGet throw after the five earlier keys were stored.
    EXPECT_THROW(Dpf().configGet(config), std::exception);
    EXPECT_TRUE(config.isAdaptive);
    EXPECT_EQ(config.divisionFactor, 32.0f);
    EXPECT_EQ(config.gradient, 0.5f);
    EXPECT_EQ(config.minimumBound, 4.0f);
    EXPECT_EQ(config.offset, 2.0f);
    // The throw comes before either sigma is written, so both keep their preset values.
    EXPECT_EQ(config.sigmaGreen, 11);
    EXPECT_EQ(config.sigmaRedBlue, 12);
}

TEST_F(BayerTest, ConfigurationsSetAreReadBack)
{
    Dpcc::Config dpcc{};
    Dpcc().configGet(dpcc);
    EXPECT_EQ(dpcc.index_set, 1u);  // the board starts with set 1
    dpcc.index_set = 6;
    Dpcc().configSet(dpcc);
    Dpcc::Config dpccRead{};
    Dpcc().configGet(dpccRead);
    EXPECT_EQ(dpccRead.index_set, 6u);

    Ge::Config ge{};
    ge.strength = -42;
    Ge().configSet(ge);
    Ge::Config geRead{};
    Ge().configGet(geRead);
    EXPECT_EQ(geRead.strength, -42);

    Dpf::Config dpf{};
    dpf.isAdaptive = true;
    dpf.divisionFactor = 12.5f;
    dpf.gradient = 0.125f;
    dpf.minimumBound = 3;
    // A negative offset checks that a signed float value survives the round trip.
    dpf.offset = -2;
    dpf.sigmaGreen = 255;
    dpf.sigmaRedBlue = 1;
    Dpf().configSet(dpf);
    Dpf::Config dpfRead{};
    Dpf().configGet(dpfRead);
    expectSameDpf(dpfRead, dpf);
}

}  // namespace
}  // namespace rest::test
