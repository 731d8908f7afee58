/*
 * Checks how Wdr maps its per-generation configuration union onto request keys and back, first
 * against scripted replies and then against the simulated board. Each scripted test queues a reply
 * with reply() before the call it answers, makes one Wdr call and inspects lastRequest(). The
 * checks cover which keys each generation sends and their JSON types, Base64 records, narrowing on
 * read, reads that stop at a bad value, unknown generations, tables and status. The last test sets
 * and reads back three generations through the board.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/wdr.h"

#include <gtest/gtest.h>

#include <exception>
#include <set>
#include <string>

namespace rest::test {
namespace {

using WdrScriptedTest = ScriptedTest;
using WdrTest = BoardTest;

// The keys of a request besides "function", "id" and "generation".
std::set<std::string> parameterKeys(const Json::Value& jQuery)
{
    std::set<std::string> keys;
    for (const auto& key : jQuery.getMemberNames()) {
        // Drops only what every request carries, so a test can compare the exact set of keys a
        // method adds.
        if (key != "function" && key != "id" && key != "generation") {
            keys.insert(key);
        }
    }
    return keys;
}

TEST_F(WdrScriptedTest, GenerationOneSendsOnlyItsCurve)
{
    reply("{}");
    Wdr::Config config{};
    // Ym rises by 128 per point, so Ym[32] is 128 × 32 = 4096; dY is 4 at every point but the
    // first.
    for (int i = 0; i < 33; ++i) {
        config.v1.curve.Ym[i] = static_cast<uint16_t>(128 * i);
        config.v1.curve.dY[i] = i == 0 ? 0 : 4;
    }
    Wdr().configSet(config, Wdr::V1);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Wdr::configSet(...)");
    // 4003102 is Wdr's base 4003100 plus 2, configSet's place in the command order the wire tests
    // write out.
    EXPECT_EQ(jQuery["id"].asInt(), 4003102);
    // V1 goes out as 0, its place in the generation list.
    EXPECT_EQ(jQuery["generation"].asInt(), 0);
    EXPECT_EQ(parameterKeys(jQuery), std::set<std::string>{"curve"});
    // A 100-byte record in Base64 takes 34 groups of four characters, 136 in all.
    EXPECT_EQ(jQuery["curve"].asString().size(), 136u);
    const board_sim::Bytes bytes = board_sim::Bytes::fromBase64(jQuery["curve"].asString());
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes.bytes().substr(64, 2), std::string("\x00\x10", 2));  // Ym[32] = 4096
    // The 33 two-byte Ym values fill offsets 0 to 65, so dY[0] and dY[1] sit at 66 and 67.
    EXPECT_EQ(bytes.u8At(66), 0);
    EXPECT_EQ(bytes.u8At(67), 4);
}

TEST_F(WdrScriptedTest, GenerationTwoSendsItsStrengthAsANumber)
{
    reply("{}");
    Wdr::Config config{};
    config.v2.strength = 0.5f;
    Wdr().configSet(config, Wdr::V2);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["generation"].asInt(), 1);
    EXPECT_EQ(parameterKeys(jQuery), std::set<std::string>{"strength"});
    // Generation two sends its strength as a JSON real rather than inside a Base64 record.
    EXPECT_TRUE(jQuery["strength"].isDouble());
    EXPECT_EQ(jQuery["strength"].asDouble(), 0.5);

    reply(R"({"strength": 0.25})");
    Wdr::Config read{};
    Wdr().configGet(read, Wdr::V2);
    // 0.25 is exact in float, so the value read compares equal.
    EXPECT_EQ(read.v2.strength, 0.25f);
}

TEST_F(WdrScriptedTest, GenerationThreeSendsItsKeysAndTheWholeUnion)
{
    reply("{}");
    Wdr::Config config{};
    config.v3.isAuto = true;
    config.v3.autoLevel = 2;
    config.v3.gainMax = 8;
    config.v3.strength = 50;
    config.v3.strengthGlobal = 30;
    Wdr().configSet(config, Wdr::V3);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["generation"].asInt(), 2);
    // Generation three sends its five fields as keys of their own and also the whole 100-byte
    // union as "config".
    EXPECT_EQ(parameterKeys(jQuery),
              (std::set<std::string>{"auto", "auto.level", "config", "gain.max", "strength", "strength.global"}));
    EXPECT_TRUE(jQuery["auto"].isBool());
    EXPECT_TRUE(jQuery["auto"].asBool());
    EXPECT_EQ(jQuery["auto.level"].asInt(), 2);
    EXPECT_EQ(jQuery["gain.max"].asInt(), 8);
    EXPECT_EQ(jQuery["strength"].asInt(), 50);
    EXPECT_EQ(jQuery["strength.global"].asInt(), 30);
    const std::string text = jQuery["config"].asString();
    EXPECT_EQ(text.size(), 136u);
    // 100 is one more than a multiple of three, so the Base64 text ends in two padding characters.
    EXPECT_EQ(text.substr(134), "==");
    const std::string bytes = bytesOf(text);
    ASSERT_EQ(bytes.size(), 100u);
    // isAuto true is the single byte 1 at offset 0.
    EXPECT_EQ(bytes[0], '\x01');
    // From offset 4, the values 2, 8, 50 and 30 set above, each in four bytes with the least
    // significant first.
    EXPECT_EQ(bytes.substr(4, 16), std::string("\x02\0\0\0\x08\0\0\0\x32\0\0\0\x1E\0\0\0", 16));

    // Reading takes the five keys and ignores "config".
    reply(R"({"auto": false, "auto.level": 1, "gain.max": 4, "strength": 20, "strength.global": 10,
              "config": "AAAA"})");
    // config still holds the values set above, so each field checked below proves the read
    // overwrote it.
    Wdr().configGet(config, Wdr::V3);
    EXPECT_FALSE(config.v3.isAuto);
    EXPECT_EQ(config.v3.autoLevel, 1);
    EXPECT_EQ(config.v3.gainMax, 4);
    EXPECT_EQ(config.v3.strength, 20);
    EXPECT_EQ(config.v3.strengthGlobal, 10);
}

TEST_F(WdrScriptedTest, GenerationFourMissingKeyReadsZero)
{
    reply(R"({"auto": true, "auto.level": 3, "strength": 9, "strength.high": 8, "strength.low": 7,
              "strength.global": 6, "contrast": -5, "flat.strength": 4})");
    Wdr::Config config{};
    // 99 is planted so that the zero below proves an absent "flat.threshold" overwrites the field
    // instead of leaving it.
    config.v4.flatThreshold = 99;
    Wdr().configGet(config, Wdr::V4);
    // V4 goes out as 3.
    EXPECT_EQ(lastRequest()["generation"].asInt(), 3);
    EXPECT_TRUE(config.v4.isAuto);
    EXPECT_EQ(config.v4.autoLevel, 3);
    EXPECT_EQ(config.v4.strength, 9);
    EXPECT_EQ(config.v4.strengthHigh, 8);
    EXPECT_EQ(config.v4.strengthLow, 7);
    EXPECT_EQ(config.v4.strengthGlobal, 6);
    EXPECT_EQ(config.v4.contrast, -5);
    EXPECT_EQ(config.v4.flatStrength, 4);
    EXPECT_EQ(config.v4.flatThreshold, 0);
}

TEST_F(WdrScriptedTest, GenerationFourSendsItsNineKeys)
{
    reply("{}");
    Wdr::Config config{};
    config.v4.contrast = -2;
    config.v4.flatThreshold = 12;
    Wdr().configSet(config, Wdr::V4);
    const Json::Value jQuery = lastRequest();
    // All nine keys go out, not only the two fields that were set.
    EXPECT_EQ(parameterKeys(jQuery),
              (std::set<std::string>{"auto", "auto.level", "contrast", "flat.strength", "flat.threshold", "strength",
                                     "strength.global", "strength.high", "strength.low"}));
    EXPECT_EQ(jQuery["contrast"].asInt(), -2);
    EXPECT_EQ(jQuery["flat.threshold"].asInt(), 12);
}

TEST_F(WdrScriptedTest, GenerationFiveSendsItsTwentyTwoKeysWidened)
{
    reply("{}");
    Wdr::Config config{};
    config.v5.isAuto = true;
    config.v5.isGlobalCureve = true;
    // 65535 and 1024 check that wide values go out whole; the next test checks narrowing on the
    // way back.
    config.v5.lowStrength = 65535;
    config.v5.contrast = -3;
    config.v5.strength = 200;
    config.v5.maxGain = 1024;
    config.v5.satRange = 0.1f;
    Wdr().configSet(config, Wdr::V5);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["generation"].asInt(), 4);
    const std::set<std::string> booleans{"auto", "flat", "globalCureveMode"};
    const std::set<std::string> integers{"auto.level",       "strength",    "strength.high", "strength.low",
                                         "contrast",         "flat.level",  "entropy.slope", "entropy.base",
                                         "flat.globalLevel", "fixedWeight", "gain.max",      "gain.min"};
    const std::set<std::string> reals{"degamma",
                                      "diff.high",
                                      "diff.low",
                                      "weight.log",
                                      "sat.range",
                                      "sat.threshold_upGain",
                                      "sat.threshold_downGain"};
    std::set<std::string> all = booleans;
    all.insert(integers.begin(), integers.end());
    all.insert(reals.begin(), reals.end());
    EXPECT_EQ(parameterKeys(jQuery), all);
    EXPECT_EQ(all.size(), 22u);
    for (const auto& key : booleans) {
        EXPECT_TRUE(jQuery[key].isBool()) << key;
    }
    for (const auto& key : integers) {
        EXPECT_TRUE(jQuery[key].isInt()) << key;
    }
    for (const auto& key : reals) {
        EXPECT_TRUE(jQuery[key].isDouble()) << key;
    }
    EXPECT_TRUE(jQuery["globalCureveMode"].asBool());
    EXPECT_FALSE(jQuery["flat"].asBool());
    EXPECT_EQ(jQuery["strength.low"].asInt(), 65535);
    EXPECT_EQ(jQuery["contrast"].asInt(), -3);
    EXPECT_EQ(jQuery["strength"].asInt(), 200);
    EXPECT_EQ(jQuery["gain.max"].asInt(), 1024);
    // 0.1f widened to double keeps the float's value, which is not exactly 0.1.
    EXPECT_EQ(jQuery["sat.range"].asDouble(), 0.10000000149011612);
}

TEST_F(WdrScriptedTest, GenerationFiveNarrowsWhatItReads)
{
    reply(R"({"auto": true, "flat": true, "contrast": -5, "gain.max": 70000, "strength": 300,
              "strength.low": 65536, "degamma": 2.5, "sat.threshold_downGain": 0.75})");
    Wdr::Config config{};
    config.v5.minGain = 77;
    Wdr().configGet(config, Wdr::V5);
    EXPECT_TRUE(config.v5.isAuto);
    EXPECT_TRUE(config.v5.isFlat);
    // "globalCureveMode" is absent from the reply, so the field reads false.
    EXPECT_FALSE(config.v5.isGlobalCureve);
    EXPECT_EQ(config.v5.contrast, -5);
    // 70000 comes back as 70000 − 65536 = 4464 and 300 as 300 − 256 = 44: only the low 16 and 8
    // bits survive.
    EXPECT_EQ(config.v5.maxGain, 4464);
    EXPECT_EQ(config.v5.strength, 44);
    // 65536 − 65536 = 0 by the same rule.
    EXPECT_EQ(config.v5.lowStrength, 0);
    EXPECT_EQ(config.v5.minGain, 0);  // absent: 0
    EXPECT_EQ(config.v5.degamma, 2.5f);
    EXPECT_EQ(config.v5.satThrGainDown, 0.75f);
}

TEST_F(WdrScriptedTest, ReadingOneGenerationLeavesTheRestOfTheUnion)
{
    reply(R"({"strength": 0.75})");
    Wdr::Config config;
    // Every byte of the union starts as 0x5A, so any byte the read writes shows up.
    recordFill(config, 0x5A);
    Wdr().configGet(config, Wdr::V2);
    const std::string bytes = bytesOfRecord(config);
    EXPECT_EQ(config.v2.strength, 0.75f);
    // The V2 read writes only the four-byte strength; the other 96 of the 100 bytes keep the
    // filler.
    EXPECT_EQ(bytes.substr(4), std::string(96, '\x5A'));
}

TEST_F(WdrScriptedTest, TextWhereANumberBelongsRaisesAfterTheEarlierKeys)
{
    reply(R"({"auto": true, "auto.level": 5, "gain.max": "high", "strength": 7})");
    Wdr::Config config{};
    config.v3.strength = 1;
    // "gain.max" holds text where an integer belongs, so the read throws.
    EXPECT_THROW(Wdr().configGet(config, Wdr::V3), std::exception);
    EXPECT_TRUE(config.v3.isAuto);
    EXPECT_EQ(config.v3.autoLevel, 5);
    // strength keeps 1 although the reply holds 7: the keys read before the failure keep their new
    // values and the rest are not taken.
    EXPECT_EQ(config.v3.strength, 1);
}

TEST_F(WdrScriptedTest, UnknownGenerationCarriesNoConfigurationKey)
{
    reply(R"({"strength": 3, "curve": "AAAA"})");
    Wdr::Config config;
    recordFill(config, 0x5A);
    // 7 is not a generation Wdr reads, so no key of the reply lands in the union.
    Wdr().configGet(config, static_cast<Wdr::Generation>(7));
    EXPECT_EQ(bytesOfRecord(config), std::string(100, '\x5A'));
    reply("{}");
    Wdr().configSet(config, Wdr::VMax);
    // VMax, one past V5, sends no parameter keys but still goes out with its own value 5.
    EXPECT_TRUE(parameterKeys(lastRequest()).empty());
    EXPECT_EQ(lastRequest()["generation"].asInt(), 5);
}

TEST_F(WdrScriptedTest, TablesPassUnchanged)
{
    reply("{}");
    Json::Value jTable(Json::arrayValue);
    jTable.append(1);
    jTable.append("two");
    Wdr().tableSet(jTable, Wdr::V4);
    // 4003108 is the base plus 8, tableSet's place in the command order.
    EXPECT_EQ(lastRequest()["id"].asInt(), 4003108);
    EXPECT_EQ(lastRequest()["table"], jTable);

    reply("{}");
    Json::Value jRead(Json::objectValue);
    jRead["rows"] = 1;
    Wdr().tableGet(jRead, Wdr::V5);
    // The reply has no "table", and jRead's earlier content is not kept: it ends null.
    EXPECT_TRUE(jRead.isNull());
}

TEST_F(WdrScriptedTest, StatusReadsGainAndIntegrationTime)
{
    reply(R"({"gain": 4.5, "integration.time": 0.02})");
    Wdr::Status status{};
    Wdr().statusGet(status, Wdr::V3);
    // 4003106 is the base plus 6, statusGet's place.
    EXPECT_EQ(lastRequest()["id"].asInt(), 4003106);
    EXPECT_EQ(status.gain, 4.5);
    EXPECT_EQ(status.integrationTime, 0.02);
}

TEST_F(WdrTest, EveryGenerationReadsBackWhatWasSet)
{
    // Runs against the simulated board rather than scripted replies, so each value must be stored
    // by the board and returned.
    Wdr::Config config{};
    for (int i = 0; i < 33; ++i) {
        config.v1.curve.Ym[i] = static_cast<uint16_t>(4095 - i);
        config.v1.curve.dY[i] = static_cast<uint8_t>(i % 5);
    }
    Wdr().configSet(config, Wdr::V1);
    Wdr::Config read{};
    Wdr().configGet(read, Wdr::V1);
    // The curve is compared as a whole byte image, Ym and dY together.
    EXPECT_EQ(bytesOfRecord(read.v1.curve), bytesOfRecord(config.v1.curve));

    Wdr::Config v3{};
    v3.v3.isAuto = true;
    v3.v3.strengthGlobal = -4;
    Wdr().configSet(v3, Wdr::V3);
    Wdr::Config v3Read{};
    Wdr().configGet(v3Read, Wdr::V3);
    EXPECT_TRUE(v3Read.v3.isAuto);
    EXPECT_EQ(v3Read.v3.strengthGlobal, -4);

    Wdr::Config v5{};
    v5.v5.contrast = -300;
    v5.v5.entropySlope = 65535;
    v5.v5.diffLow = 0.125f;
    v5.v5.isFlat = true;
    Wdr().configSet(v5, Wdr::V5);
    Wdr::Config v5Read;
    recordFill(v5Read, 0x5A);
    Wdr().configGet(v5Read, Wdr::V5);
    EXPECT_EQ(v5Read.v5.contrast, -300);
    EXPECT_EQ(v5Read.v5.entropySlope, 65535);
    EXPECT_EQ(v5Read.v5.diffLow, 0.125f);
    EXPECT_TRUE(v5Read.v5.isFlat);
    // isAuto was sent as false, so it must read back false over the 0x5A filler.
    EXPECT_FALSE(v5Read.v5.isAuto);

    Wdr::Status status{};
    Wdr().statusGet(status, Wdr::V5);
    // The board's status is only required to be positive.
    EXPECT_GT(status.gain, 0.0);
    EXPECT_GT(status.integrationTime, 0.0);
}

}  // namespace
}  // namespace rest::test
