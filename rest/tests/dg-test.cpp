/*
 * Checks Dg, whose configuration is a single gain double. It travels as the base64 text of its
 * eight bytes in the "config" key, with no generation key and no separate gain key. Scripted tests
 * inspect the request and feed replies, and the board test sets a gain and reads it back.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "exception.h"
#include "rest/dg.h"

#include <gtest/gtest.h>

namespace rest::test {
namespace {

using DgTest = BoardTest;
using DgScriptedTest = ScriptedTest;

TEST_F(DgScriptedTest, GainOneTravelsAsTheBytesOfItsDouble)
{
    reply("{}");
    Dg::Config config{};
    config.gain = 1.0;
    Dg().configSet(config);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dg::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4001402);
    EXPECT_TRUE(jQuery["config"].isString());
    // 1.0 is the bytes 00 00 00 00 00 00 F0 3F, and eight bytes take twelve base64 characters with
    // one padding sign.
    EXPECT_EQ(jQuery["config"].asString(), "AAAAAAAA8D8=");
    EXPECT_EQ(bytesOf(jQuery["config"].asString()), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    EXPECT_FALSE(jQuery.isMember("generation"));
    EXPECT_FALSE(jQuery.isMember("gain"));
}

TEST_F(DgScriptedTest, GainComesBackFromItsRecord)
{
    // configGet copies the double held in the reply's record into gain.
    reply(R"({"config": "AAAAAAAAAEA="})");
    Dg::Config config{};
    Dg().configGet(config);
    EXPECT_EQ(lastRequest()["id"].asInt(), 4001401);
    EXPECT_EQ(config.gain, 2.0);
}

TEST_F(DgTest, GainSetIsReadBack)
{
    Dg::Config config{};
    Dg().configGet(config);
    EXPECT_EQ(config.gain, 1.0);  // the board's digital gain before any change

    config.gain = 3.75;
    Dg().configSet(config);
    Dg::Config read{};
    Dg().configGet(read);
    // 3.75 is exact in binary, so exact equality holds after the round trip.
    EXPECT_EQ(read.gain, 3.75);
}

}  // namespace
}  // namespace rest::test
