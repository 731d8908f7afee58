/*
 * Checks the Ee and Filter request wrappers in two settings. ScriptedTest cases queue a canned
 * reply with reply() and then inspect the JSON request the wrapper posted, through lastRequest().
 * BoardTest cases run against the simulated board, so that a set followed by a get, or a reset,
 * can be observed. Ee sends a flag beside a base64 record, whose bytes are compared with
 * board_sim::Bytes layouts; Filter sends plain JSON keys.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "board-sim/bytes.h"
#include "exception.h"
#include "rest/ee.h"
#include "rest/filter.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace rest::test {
namespace {

using EeScriptedTest = ScriptedTest;
using EeTest = BoardTest;

TEST_F(EeScriptedTest, ResetsTakeNoParameters)
{
    // The reply is queued before the call; the empty object counts as a successful reply.
    reply("{}");
    Ee().reset();
    Json::Value expected;
    expected["function"] = "rest::Ee::reset()";
    // A reset carries only its function name and id, so the whole request must equal this
    // two-member document.
    expected["id"] = 4001905;
    EXPECT_EQ(lastRequest(), expected);

    reply("{}");
    Filter().reset();
    // Both members are overwritten, so equality still shows that Filter's reset sends nothing
    // else.
    expected["function"] = "rest::Filter::reset()";
    expected["id"] = 4002005;
    EXPECT_EQ(lastRequest(), expected);
}

TEST(EeRecord, NewConfigurationIsAuto)
{
    const Ee::Config config;
    EXPECT_TRUE(config.isAuto);
    EXPECT_EQ(bytesOfRecord(config.config), std::string(16, '\0'));

    // Built over storage that holds something else, as a configuration on
    // the stack would be: the record's padding byte goes to the board too.
    builtOverFill<Ee::Config>(0x5A, [](const Ee::Config& built) {
        // Even though the storage is prefilled with 0x5A, every byte must come out zero, so no
        // leftover stack bytes reach the board.
        EXPECT_TRUE(built.isAuto);
        EXPECT_EQ(bytesOfRecord(built.config), std::string(16, '\0'));
    });
}

TEST_F(EeScriptedTest, ConfigurationSendsTheFlagBesideItsRecord)
{
    reply("{}");
    Ee::Config config;
    config.isAuto = false;
    config.config.strength = 100;
    config.config.yUpGain = 2000;
    config.config.inputDataFormatSelect = VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_YUV;
    Ee().configSet(config);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Ee::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001902);
    // Four members: function, id, auto and config; the flag travels as a JSON bool beside the
    // record, not inside it.
    EXPECT_EQ(jQuery.size(), 4u);
    EXPECT_TRUE(jQuery["auto"].isBool());
    EXPECT_FALSE(jQuery["auto"].asBool());
    const std::string text = jQuery["config"].asString();
    // 16 bytes encode to 24 characters: five full groups of three bytes give 20, and the one
    // leftover byte gives 4 more that end in two '=' pads.
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(text.substr(22), "==");
    board_sim::Bytes expected(16);
    // Strength is one byte at offset 1, yUpGain two bytes at offset 2, and the format value 2 four
    // bytes at offset 12; every other byte stays zero.
    expected.u8(1, 100).u16(2, 2000).i32(12, 2);
    EXPECT_EQ(bytesOf(text), expected.bytes());
}

TEST_F(EeScriptedTest, RecordOfFifteenBytesKeepsTheRecordButTakesTheFlag)
{
    reply(R"({"auto": true, "config": ")" + base64(std::string(15, '\x01')) + R"("})");
    Ee::Config config;
    config.isAuto = false;
    // Prefilled so that any partial copy of the 15 bytes would show as changed bytes.
    recordFill(config.config, 0x5A);
    try {
        Ee().configGet(config);
        FAIL() << "a 15-byte record was accepted";
    } catch (const t_common::LogicError& e) {
        EXPECT_EQ(e.error, 6);
    }
    // The flag is taken from the reply before the record's size is checked, so it turns true
    // although the call failed, while all 16 bytes of the record keep 0x5A.
    EXPECT_TRUE(config.isAuto);
    EXPECT_EQ(bytesOfRecord(config.config), std::string(16, '\x5A'));
}

TEST_F(EeTest, ConfigurationSetIsReadBack)
{
    Ee::Config initial;
    initial.isAuto = false;
    // isAuto is set false first, so a true result proves the board's answer was stored.
    Ee().configGet(initial);
    EXPECT_TRUE(initial.isAuto);
    EXPECT_TRUE(initial.config.enabled);
    EXPECT_EQ(initial.config.strength, 100);

    Ee::Config config;
    config.isAuto = false;
    config.config.enabled = true;
    config.config.edgeGain = 4000;
    config.config.srcStrength = 200;
    config.config.inputDataFormatSelect = VISTREL_ISP_EE_INPUT_DATA_FORMAT_SELECT_RGB;
    Ee().configSet(config);
    Ee::Config read;
    Ee().configGet(read);
    EXPECT_FALSE(read.isAuto);
    // Whole records are compared byte for byte, so the fields left at zero must also come back
    // unchanged.
    EXPECT_EQ(bytesOfRecord(read.config), bytesOfRecord(config.config));

    Ee().reset();
    Ee().configGet(read);
    // Reset brings back the board's starting record that was saved in `initial`.
    EXPECT_EQ(bytesOfRecord(read.config), bytesOfRecord(initial.config));
}

using FilterScriptedTest = ScriptedTest;
using FilterTest = BoardTest;

TEST_F(FilterScriptedTest, ConfigurationIsFiveKeys)
{
    reply("{}");
    Filter::Config config{};
    config.isAuto = true;
    config.denoise = 3;
    config.sharpen = 5;
    config.chrV = 1;
    config.chrH = 2;
    Filter().configSet(config);

    Json::Value expected;
    expected["function"] = "rest::Filter::configSet(...)";
    expected["id"] = 4002002;
    expected["auto"] = true;
    expected["denoise"] = 3;
    expected["sharpen"] = 5;
    expected["chrV"] = 1;
    expected["chrH"] = 2;
    // Comparing the whole document also proves that no members beyond these five are sent.
    EXPECT_EQ(lastRequest(), expected);
}

TEST_F(FilterScriptedTest, ConfigurationReadsInOrderUpToABadValue)
{
    reply(R"({"auto": true, "denoise": 7, "sharpen": "x", "chrV": 1, "chrH": 1})");
    Filter::Config config{};
    config.sharpen = -1;
    config.chrV = -1;
    // Members are read in the order auto, denoise, sharpen, chrV, chrH; the first two are stored,
    // the string in sharpen throws, and the -1 sentinels show that nothing after it was written.
    EXPECT_THROW(Filter().configGet(config), std::exception);
    EXPECT_TRUE(config.isAuto);
    EXPECT_EQ(config.denoise, 7);
    EXPECT_EQ(config.sharpen, -1);
    EXPECT_EQ(config.chrV, -1);
}

TEST_F(FilterTest, ConfigurationAndTableOverTheBoard)
{
    Filter::Config config{};
    config.denoise = 9;
    config.sharpen = 1;
    config.chrV = 3;
    config.chrH = 0;
    Filter().configSet(config);
    Filter::Config read{};
    read.isAuto = true;
    // read.isAuto starts true, so a false result proves the board's value replaced it.
    Filter().configGet(read);
    EXPECT_FALSE(read.isAuto);
    EXPECT_EQ(read.denoise, 9);
    EXPECT_EQ(read.sharpen, 1);
    EXPECT_EQ(read.chrV, 3);
    EXPECT_EQ(read.chrH, 0);

    Json::Value jTable;
    jTable["columns"].append("gain");
    // An explicitly empty rows array, so the round trip must keep the member as an empty array.
    jTable["rows"] = Json::Value(Json::arrayValue);
    Filter().tableSet(jTable);
    Json::Value jRead;
    Filter().tableGet(jRead);
    EXPECT_EQ(jRead, jTable);

    Filter::Status status{};
    Filter().statusGet(status);
    // Status values come only from the board, so they are checked to be positive, not exact.
    EXPECT_GT(status.gain, 0.0);
    EXPECT_GT(status.integrationTime, 0.0);
}

}  // namespace
}  // namespace rest::test
