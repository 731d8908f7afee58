/*
 * Exercises the sensor class against the simulated board: reading and writing its 44-byte
 * configuration, reading its 68-byte status, changing drivers, reading and writing registers, and
 * dumping the registers to a file that is then downloaded. Each test checks the request by
 * function name and id, and the result through the record or a following read. A driver change
 * stays in effect on the board, so later status reads in the same test show the new driver.
 * Register dumps are written on the board under the last component of the given path and
 * downloaded into the working directory.
 */
#include "board-fixture.h"

#include "board-sim/bytes.h"
#include "rest/sensor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace rest::test {
namespace {

using SensorTest = BoardTest;

// Reads a whole file as binary; a file that cannot be opened yields an empty string, which the
// callers' checks then reject.
std::string fileRead(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST_F(SensorTest, ConfigGetReadsTheBoardsRecord)
{
    Sensor::Config config{};
    Sensor().configGet(config);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Sensor::configGet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 80001);
    // Reading sends only the function and id members, nothing else.
    EXPECT_EQ(jQuery.size(), 2u);
    // 60 characters is the Base64 of the 44-byte record.
    EXPECT_EQ(board->lastExchange().reply["config"].asString().size(), 60u);
    EXPECT_EQ(config.resolution.width, 1920u);
    EXPECT_EQ(config.resolution.height, 1080u);
    EXPECT_EQ(config.framesPerSecond, 30);
    EXPECT_FALSE(config.isTestPattern);
    EXPECT_GT(config._long.gain, 0.0f);
}

// Gbrg goes out as 1, and the board keeps the record, so a later read returns it byte for byte.
TEST_F(SensorTest, ConfigSetSendsTheRecordsBytesAndTheBoardKeepsThem)
{
    Sensor::Config config{};
    config.bayerPattern = Sensor::Config::Gbrg;
    config.framesPerSecond = 25;
    config.isTestPattern = true;
    config._long = {2.0f, 0.02f};
    config._short = {1.5f, 0.01f};
    config.veryShort = {1.0f, 0.005f};
    config.resolution.height = 480;
    config.resolution.width = 640;
    Sensor().configSet(config);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Sensor::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 80002);
    EXPECT_EQ(jQuery["config"].asString().size(), 60u);
    board_sim::Bytes expected(44);
    expected.i32(0, 1).i32(4, 25).u8(8, 1);
    expected.f32(12, 2.0f).f32(16, 0.02f).f32(20, 1.5f).f32(24, 0.01f).f32(28, 1.0f).f32(32, 0.005f);
    expected.u32(36, 480).u32(40, 640);
    EXPECT_EQ(lastBytes("config"), expected.bytes());

    Sensor::Config read{};
    Sensor().configGet(read);
    EXPECT_EQ(std::memcmp(&read, &config, sizeof config), 0);
}

// Starts from the board's own record, so that only the zero width is wrong.
TEST_F(SensorTest, BoardRefusesAResolutionItCannotDeliver)
{
    Sensor::Config config{};
    Sensor().configGet(config);
    config.resolution.width = 0;
    EXPECT_THROW(Sensor().configSet(config), std::logic_error);
}

TEST_F(SensorTest, StatusGetDescribesTheSensor)
{
    Sensor::Status status{};
    Sensor().statusGet(status);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Sensor::statusGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 80007);
    EXPECT_EQ(board->lastExchange().reply["status"].asString().size(), 92u);
    EXPECT_STREQ(status.driverName, "sim-sensor-1080p");
    EXPECT_TRUE(status.isConnected);
    EXPECT_GT(status.gain.max, status.gain.min);
    EXPECT_GT(status.integrationTime.max, status.integrationTime.min);
    EXPECT_EQ(status.resolutionCollection.resolution.width, 1920u);
    EXPECT_EQ(status.resolutionCollection.resolution.height, 1080u);
}

TEST_F(SensorTest, DriverChangeLoadsAnotherDriver)
{
    // The file goes in "driver.file"; afterwards the 720p driver reports its own name and a
    // 1280-wide resolution.
    Sensor().driverChange("sim-sensor-720p.drv");
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Sensor::driverChange(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 80003);
    EXPECT_EQ(lastRequest()["driver.file"].asString(), "sim-sensor-720p.drv");

    Sensor::Status status{};
    Sensor().statusGet(status);
    EXPECT_STREQ(status.driverName, "sim-sensor-720p");
    EXPECT_EQ(status.resolutionCollection.resolution.width, 1280u);

    try {
        // A file the board lacks makes the call throw std::logic_error, with the board's message
        // prefixed by "Server: ".
        Sensor().driverChange("Select Sensor Driver (*.drv)");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Server: driver file not found: Select Sensor Driver (*.drv)");
    }
}

// A 30-character name fills the whole driverName slot; the status comes back with it cut to 29
// characters plus a zero, and the connected flag at 30 and the fields after it keep their values.
TEST_F(SensorTest, DriverNameThatFillsItsSlotDoesNotRunIntoTheNextField)
{
    const std::string name = "sensor-driver-name-of-30-chars";
    ASSERT_EQ(name.size(), sizeof Sensor::Status::driverName);
    // Copies the 720p driver under the long name so that the board can load it.
    boardFileWrite(name + ".drv", boardFile("sim-sensor-720p.drv"));
    Sensor().driverChange(name + ".drv");

    Sensor::Status status{};
    Sensor().statusGet(status);
    // Cut to leave its zero byte inside the slot.
    EXPECT_EQ(std::string(status.driverName, strnlen(status.driverName, sizeof status.driverName)),
              name.substr(0, sizeof status.driverName - 1));
    EXPECT_TRUE(status.isConnected);
    EXPECT_GT(status.gain.max, status.gain.min);
    EXPECT_EQ(status.resolutionCollection.resolution.width, 1280u);
    EXPECT_EQ(status.resolutionCollection.resolution.height, 720u);
}

TEST_F(SensorTest, DriverChangeCallbackHandsTheReplyOver)
{
    int calls = 0;
    Json::Value jSeen;
    // The callback runs exactly once, before driverChange returns, with the board's reply, whose
    // error is 0 on success.
    Sensor().driverChange("sim-sensor-1080p.drv", [&](const Json::Value& jReply) {
        ++calls;
        jSeen = jReply;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(jSeen["error"].asInt(), 0);
    EXPECT_EQ(lastRequest()["id"].asInt(), 80003);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Sensor::driverChange(...)");
}

TEST_F(SensorTest, RegistersAreReadAndWrittenByAddress)
{
    // 0x28 goes out as 40, and the largest uint32 must survive as an unsigned JSON number.
    Sensor().registerSet(0x28, 4294967295u);
    Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Sensor::registerSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 80006);
    EXPECT_TRUE(jQuery["address"].isUInt());
    EXPECT_EQ(jQuery["address"].asUInt(), 40u);
    EXPECT_EQ(jQuery["value"].asUInt(), 4294967295u);

    uint32_t value = 0;
    Sensor().registerGet(0x28, value);
    jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Sensor::registerGet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 80005);
    EXPECT_EQ(value, 4294967295u);
}

TEST_F(SensorTest, RegisterDumpIsWrittenOnTheBoardAndDownloaded)
{
    // Only the last component, sensor.txt, goes to the board, and path is left as given.
    std::string path = "reports/today/sensor.txt";
    Sensor().registerDump2File(path);
    EXPECT_EQ(path, "reports/today/sensor.txt");
    const auto exchanges = board->exchanges();
    ASSERT_FALSE(exchanges.empty());
    EXPECT_EQ(exchanges.back().request["function"].asString(), "rest::Sensor::registerDump2File(...)");
    EXPECT_EQ(exchanges.back().request["id"].asInt(), 80004);
    EXPECT_EQ(exchanges.back().request["file.name"].asString(), "sensor.txt");
    // Downloaded into the working directory under the board's name.
    const std::string local = fileRead("sensor.txt");
    // rfind from 0 tests that the download starts with the board's file, and the text 0x000C must
    // appear in it.
    EXPECT_EQ(local.rfind(boardFile("sensor.txt"), 0), 0u);
    EXPECT_NE(local.find("0x000C"), std::string::npos);
}

TEST_F(SensorTest, RegisterDumpWithoutFileNameUsesTheStandardName)
{
    // A path ending in a slash has no file name, so the standard name is used, written back into
    // path, sent and downloaded.
    std::string path = "reports/";
    Sensor().registerDump2File(path);
    EXPECT_EQ(path, "dump_sensor_register.txt");
    EXPECT_EQ(board->lastExchange().request["file.name"].asString(), "dump_sensor_register.txt");
    EXPECT_TRUE(std::filesystem::exists("dump_sensor_register.txt"));
}

TEST_F(SensorTest, RegisterDumpToANameThatIsNoFileIsRefused)
{
    // These names have no usable file part or hold a zero byte; each must throw
    // std::invalid_argument before any request goes out, so no exchange is recorded and nothing is
    // written.
    for (const std::string& name : {std::string(".."), std::string("."), std::string("dir/.."),
                                   std::string("dir/bad\0name", 12)}) {
        std::string path = name;
        EXPECT_THROW(Sensor().registerDump2File(path), std::invalid_argument) << name;
    }
    EXPECT_TRUE(board->exchanges().empty());
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

TEST_F(SensorTest, FailedDumpDownloadsNothing)
{
    // A name the board refuses.
    std::string path = std::string("bad\0name", 8);
    // A name the board refuses throws std::logic_error and must leave the working directory empty.
    EXPECT_THROW(Sensor().registerDump2File(path), std::logic_error);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

}  // namespace
}  // namespace rest::test
