/*
 * Drives the register and ROI classes against the simulated board of BoardTest and checks both the
 * request each call sends, by function name, id and members, and what comes back. Register values
 * travel as JSON numbers, while a module's register map lists them as hexadecimal text, so the
 * tests parse that text to compare. ROI configurations travel as the Base64 text of the whole
 * record and must come back byte for byte.
 */
#include "board-fixture.h"

#include "board-sim/bytes.h"
#include "rest/reg.h"
#include "rest/roi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace rest::test {
namespace {

using RegTest = BoardTest;

// Without a module id statusGet lists the modules; with one it lists that module's registers under
// the same id 4002703, and only the module.id member tells the two requests apart.
TEST_F(RegTest, ModuleListAndRegisterMaps)
{
    Json::Value jModules;
    Reg().statusGet(jModules);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Reg::statusGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002703);
    EXPECT_FALSE(lastRequest().isMember("module.id"));
    ASSERT_TRUE(jModules.isArray());
    ASSERT_GE(jModules.size(), 2u);
    EXPECT_TRUE(jModules[0]["module.id"].isInt());
    EXPECT_TRUE(jModules[0]["description"].isString());

    Json::Value jRegisters;
    // The module id is taken from the returned list, so the test follows whatever modules the
    // board reports.
    Reg().statusGet(jModules[1]["module.id"].asInt(), jRegisters);
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002703);
    EXPECT_EQ(lastRequest()["module.id"].asInt(), jModules[1]["module.id"].asInt());
    ASSERT_TRUE(jRegisters.isArray());
    ASSERT_GE(jRegisters.size(), 1u);
    for (const char* key : {"name", "address", "value", "value.default", "description"}) {
        EXPECT_TRUE(jRegisters[0][key].isString()) << key;
    }
    EXPECT_TRUE(jRegisters[0]["permission"].isInt());
}

// An unknown module throws std::logic_error before anything is written to the output, so the
// caller's value survives.
TEST_F(RegTest, UnknownModuleFailsAndLeavesNoList)
{
    Json::Value jRegisters = "kept";
    EXPECT_THROW(Reg().statusGet(999, jRegisters), std::logic_error);
    EXPECT_EQ(jRegisters.asString(), "kept");
}

TEST_F(RegTest, RegisterWrittenIsReadBackAndShownInItsMap)
{
    Json::Value jRegisters;
    Reg().statusGet(0, jRegisters);
    // The map gives addresses as hexadecimal text; parsing in base 16 turns it into the number
    // configSet needs.
    const uint32_t address = std::stoul(jRegisters[0]["address"].asString(), nullptr, 16);

    Reg().configSet(address, 0xCAFE);
    Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Reg::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 4002702);
    // The address must go as an unsigned JSON number, not as text.
    EXPECT_TRUE(jQuery["address"].isUInt());
    EXPECT_EQ(jQuery["address"].asUInt(), address);
    EXPECT_EQ(jQuery["value"].asUInt(), 0xCAFEu);

    uint32_t value = 0;
    Reg().configGet(address, value);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Reg::configGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4002701);
    EXPECT_EQ(value, 0xCAFEu);

    // Reading module 0's map again shows the board stored the written value in that register.
    Reg().statusGet(0, jRegisters);
    EXPECT_EQ(std::stoul(jRegisters[0]["value"].asString(), nullptr, 16), 0xCAFEu);
}

TEST_F(RegTest, LargestValueComesBackUnchanged)
{
    // 4294967295 is the largest uint32; it must survive the JSON round trip unchanged, and 0x28
    // goes out as 40.
    Reg().configSet(0x28, 4294967295u);
    uint32_t value = 0;
    Reg().configGet(0x28, value);
    EXPECT_EQ(lastRequest()["address"].asUInt(), 40u);
    EXPECT_EQ(value, 4294967295u);
}

using RoiTest = BoardTest;

// Before any set the simulated board holds AE windows of its own, within
// its 1920x1080 sensor.
TEST_F(RoiTest, BeforeAnySetTheBoardHasWindowsOfItsOwn)
{
    Roi::Config config{};
    config.windowNum = 99;
    // configGet overwrites windowNum, so the 99 must be replaced by the board's 4; the request
    // carries no generation member.
    Roi().configGet(config);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Roi::configGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4003201);
    EXPECT_FALSE(lastRequest().isMember("generation"));
    EXPECT_EQ(config.windowNum, 4u);
    for (const Roi::RoiWindow& window : config.roi) {
        EXPECT_LE(window.xStart + window.width, 1920u);
        EXPECT_LE(window.yStart + window.height, 1080u);
    }
    EXPECT_GT(config.roi[0].weight, 0.0f);
    EXPECT_EQ(config.roi[4].width, 0u) << "the windows behind windowNum are empty";
}

TEST_F(RoiTest, AllSixteenWindowsTravelAndComeBack)
{
    Roi::Config config{};
    config.windowNum = 2;
    for (uint32_t i = 0; i < 16; ++i) {
        config.roi[i] = {10 * i, 20 * i, 64, 48, 1.0f / static_cast<float>(i + 1)};
    }
    Roi().configSet(config);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Roi::configSet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 4003202);
    // 432 characters is the Base64 of the 324-byte record.
    EXPECT_EQ(lastRequest()["config"].asString().size(), 432u);
    const std::string bytes = lastBytes("config");
    board_sim::Bytes expected(324);
    expected.u32(0, 2);
    for (uint32_t i = 0; i < 16; ++i) {
        expected.u32(4 + 20 * i, 10 * i).u32(8 + 20 * i, 20 * i).u32(12 + 20 * i, 64).u32(16 + 20 * i, 48);
        expected.f32(20 + 20 * i, 1.0f / static_cast<float>(i + 1));
    }
    EXPECT_EQ(bytes, expected.bytes());

    Roi::Config read{};
    Roi().configGet(read);
    // Compares the raw records, so every window and weight must come back bit for bit.
    EXPECT_EQ(std::memcmp(&read, &config, sizeof config), 0);
}

}  // namespace
}  // namespace rest::test
