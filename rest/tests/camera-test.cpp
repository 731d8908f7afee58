/*
 * Tests of the Camera request class on the simulated board, covering calibration files, snapshot
 * capture, input switching and preview. Each test calls one Camera method, then inspects the last
 * request through lastRequest() and any file the board wrote through boardFile(). CameraTest reads
 * the Sensor configuration and writes it back with a new resolution, which gives capture tests
 * small, known image sizes. capture hands the board's reply to a callback instead of throwing. The
 * calibration and input methods raise std::logic_error on a board error, unless the board was
 * built in simulating mode.
 */
#include "board-fixture.h"

#include "rest/camera.h"
#include "rest/sensor.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace rest::test {
namespace {

class CameraTest : public BoardTest {
protected:
    // A small sensor resolution keeps snapshots small.
    void resolutionSet(uint32_t width, uint32_t height)
    {
        // Reads first, so the rest of the sensor configuration goes back unchanged and only the
        // width and height differ.
        Sensor::Config config{};
        Sensor().configGet(config);
        config.resolution.width = width;
        config.resolution.height = height;
        Sensor().configSet(config);
    }
};

TEST_F(CameraTest, CalibrationGetSendsTheLocalTimeAndReturnsTheBoardsFile)
{
    std::string fileName;
    Camera().calibrationGet(fileName, false);

    // Held by value, so later requests cannot change what the test checks.
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Camera::calibrationGet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 10001);
    EXPECT_TRUE(jQuery["block.signal"].isBool());
    EXPECT_FALSE(jQuery["block.signal"].asBool());
    const std::string time = jQuery["time"].asString();
    // The time is sent as local time in year-month-day_hour-minute-second form, digits only, with
    // '-' and '_' as separators.
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})"))) << time;
    // Exactly four keys: function, id, block.signal and time.
    EXPECT_EQ(jQuery.size(), 4u);

    // The board names the file after the time text it received, so the expected name is built from
    // that same text.
    EXPECT_EQ(fileName, "calibration_" + time + ".xml");
    EXPECT_EQ(boardFile(fileName).rfind("<?xml", 0), 0u);
}

TEST_F(CameraTest, CalibrationSetActivatesAFileOfTheBoard)
{
    std::string fileName;
    Camera().calibrationGet(fileName, false);
    // Activates the file the board has just created. The second argument goes out as block.signal.
    Camera().calibrationSet(fileName, true);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Camera::calibrationSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 10002);
    EXPECT_TRUE(jQuery["block.signal"].asBool());
    EXPECT_EQ(jQuery["calib.file"].asString(), fileName);

    // A name the board does not hold fails with the server's message, prefixed "Server: ". FAIL()
    // catches a call that returns normally.
    try {
        Camera().calibrationSet("missing.xml", false);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Server: calibration file not found: missing.xml");
    }
}

TEST_F(CameraTest, CaptureSendsOnlyTheFileNameAndHandsTheReplyOver)
{
    resolutionSet(64, 48);
    int calls = 0;
    Json::Value jSeen;
    // The two lock flags are ORed together and must go out as lock.type 3, as an unsigned JSON
    // value.
    Camera().capture("/home/user/captures/RAW10_x", Camera::Raw10, FOTRIX_LOCK_AF | FOTRIX_LOCK_AEC,
                     [&](const Json::Value& jReply) {
                         ++calls;
                         jSeen = jReply;
                     });
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Camera::capture(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 10003);
    // Only the part after the last '/' of the path is sent.
    EXPECT_EQ(jQuery["file.name"].asString(), "RAW10_x");
    // Raw10 goes out as snapshot type 1.
    EXPECT_EQ(jQuery["snapshot.type"].asInt(), 1);
    EXPECT_TRUE(jQuery["lock.type"].isUInt());
    EXPECT_EQ(jQuery["lock.type"].asUInt(), 3u);

    // The handler has run exactly once by the time capture returns.
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(jSeen["error"].asInt(), 0);
    // The board adds the extension for the format. A 64 × 48 Raw10 snapshot is a binary PGM whose
    // maximum value is 1023.
    EXPECT_EQ(jSeen["file.name"].asString(), "RAW10_x.pgm");
    EXPECT_EQ(boardFile("RAW10_x.pgm").rfind("P5\n64 48\n1023\n", 0), 0u);
}

TEST_F(CameraTest, CaptureNamesWithoutSlashGoWhole)
{
    // Neither name contains '/', so each is sent whole, backslashes included.
    for (const std::string& path : {std::string("YUV_1"), std::string("C:\\captures\\RGB_2")}) {
        Camera().capture(path, Camera::Rgb, 0, [](const Json::Value&) {});
        EXPECT_EQ(lastRequest()["file.name"].asString(), path);
    }
}

// One expected outcome per snapshot type: the file name, the header text, and the bytes per pixel
// after the header.
struct SnapshotCase {
    Camera::SnapshotType type;
    const char* fileName;
    const char* header;
    size_t pixelBytes;  // per pixel
};

// Prints only the type as a number, so gtest names the failing case by its type.
void PrintTo(const SnapshotCase& value, std::ostream* out)
{
    *out << static_cast<int>(value.type);
}


class Snapshot : public CameraTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(Snapshot, HasTheTypeAndTheSensorsResolution)
{
    resolutionSet(32, 16);
    Json::Value jSeen;
    Camera().capture("shot", GetParam().type, 0, [&](const Json::Value& jReply) { jSeen = jReply; });
    ASSERT_EQ(jSeen["file.name"].asString(), GetParam().fileName);
    const std::string content = boardFile(GetParam().fileName);
    const std::string header = GetParam().header;
    EXPECT_EQ(content.rfind(header, 0), 0u);
    // The file is the header plus width × height × bytes per pixel. For Rgb that is 13 + 32 × 16 ×
    // 3 = 1549 bytes; for Yuv, with an empty header, it is 1024.
    EXPECT_EQ(content.size(), header.size() + 32 * 16 * GetParam().pixelBytes);
}

// Raw types deeper than 8 bits take two bytes per pixel and set the PGM maximum to 2^bits − 1; Rgb
// writes PPM and Yuv has no header.
INSTANTIATE_TEST_SUITE_P(Types, Snapshot,
                         ::testing::Values(SnapshotCase{Camera::Raw08, "shot.pgm", "P5\n32 16\n255\n", 1},
                                           SnapshotCase{Camera::Raw10, "shot.pgm", "P5\n32 16\n1023\n", 2},
                                           SnapshotCase{Camera::Raw12, "shot.pgm", "P5\n32 16\n4095\n", 2},
                                           SnapshotCase{Camera::Raw16, "shot.pgm", "P5\n32 16\n65535\n", 2},
                                           SnapshotCase{Camera::Rgb, "shot.ppm", "P6\n32 16\n255\n", 3},
                                           SnapshotCase{Camera::Yuv, "shot.yuv", "", 2}));

TEST_F(CameraTest, FailedCaptureReachesTheHandlerWithoutAnException)
{
    Json::Value jSeen;
    ::testing::internal::CaptureStderr();
    // 9 lies outside the enumerated types; the board reports it in the reply and on stderr.
    Camera().capture("shot", static_cast<Camera::SnapshotType>(9), 0,
                     [&](const Json::Value& jReply) { jSeen = jReply; });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The failure arrives only through the handler, with error 1; capture itself does not throw.
    EXPECT_EQ(jSeen["error"].asInt(), 1);
    EXPECT_EQ(jSeen["message"].asString(), "unknown snapshot type 9");
    EXPECT_EQ(errors, "Server: unknown snapshot type 9\n");
}

TEST_F(CameraTest, InputsAreCountedAndSwitched)
{
    int32_t count = -1;
    int32_t index = -1;
    // inputInfo sends only function and id and fills both outputs from the reply.
    Camera().inputInfo(count, index);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Camera::inputInfo(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 10004);
    EXPECT_EQ(lastRequest().size(), 2u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(index, 0);

    int inputType = -1;
    std::string driver;
    Camera().inputSwitch(1, inputType, driver);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Camera::inputSwitch(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 10005);
    EXPECT_EQ(lastRequest()["index"].asInt(), 1);
    EXPECT_EQ(inputType, 0);
    EXPECT_EQ(driver, "sim-sensor-720p.drv");

    // The switch to input 1 shows in the next inputInfo.
    Camera().inputInfo(count, index);
    EXPECT_EQ(index, 1);
    // With two inputs, index 2 is out of range. The throw leaves driver as the previous switch set
    // it.
    EXPECT_THROW(Camera().inputSwitch(2, inputType, driver), std::logic_error);
    EXPECT_EQ(driver, "sim-sensor-720p.drv");
}

TEST_F(CameraTest, PreviewSendsItsState)
{
    Camera().preview(true);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Camera::preview(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 10006);
    // The preview state goes out as a JSON bool, not a number.
    EXPECT_TRUE(lastRequest()["preview"].isBool());
    EXPECT_TRUE(lastRequest()["preview"].asBool());
    Camera().preview(false);
    EXPECT_FALSE(lastRequest()["preview"].asBool());
}

class SimulatingBoardTest : public BoardTest {
protected:
    // Passing true builds the board in simulating mode.
    SimulatingBoardTest() : BoardTest(true) {}
};

TEST_F(SimulatingBoardTest, FailuresOfASimulatingBoardAreIgnored)
{
    int inputType = 0;
    std::string driver;
    // The board still answers with error 1 and "REST SIMULATE ON", yet inputSwitch does not throw.
    EXPECT_NO_THROW(Camera().inputSwitch(9, inputType, driver));
    EXPECT_EQ(board->lastExchange().reply["message"].asString(), "REST SIMULATE ON");
    EXPECT_EQ(board->lastExchange().reply["error"].asInt(), 1);
}

}  // namespace
}  // namespace rest::test
