/*
 * Sends JSON requests to the simulated board, through the fixture's ask or straight to
 * board.handle, and checks each reply's "error" flag (0 or 1) and its message. The tests cover
 * default and stored records per generation, enable, reset and table commands, keys that vary by
 * generation, register reads and writes, and file names kept inside the root folder. They also
 * cover driver names and sizes in the 68-byte status record, sensor size limits, and snapshot file
 * sizes. Picture is also called directly, and a fixture built with true answers every request with
 * the same error. Each test relies on the fixture giving it a board and a root folder of its own.
 */
#include "board-fixture.h"

#include "board-sim/bytes.h"
#include "board-sim/module-table.h"
#include "board-sim/picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace board_sim::test {
namespace {

namespace fs = std::filesystem;

TEST_F(BoardTest, MalformedRequestsGetAnErrorReply)
{
    // The cases are: not JSON, not an object, no "id", and an id that is a string, a fraction, or
    // outside 32-bit range. Every one of these gets error 1.
    for (const std::string body : {"", "{", "[1, 2]", "\"text\"", "{}", R"({"id": "5"})", R"({"id": 1.5})",
                                   R"({"id": 99999999999})"}) {
        const Json::Value jReply = board.handle(body);
        EXPECT_EQ(jReply["error"].asInt(), 1) << body;
        // rfind with position 0 returns 0 only when the message starts with the prefix, so this is
        // a starts-with check.
        EXPECT_EQ(jReply["message"].asString().rfind("malformed request", 0), 0u) << body;
    }
}

TEST_F(BoardTest, UnknownCommandIsNamed)
{
    // These ids are well formed but match no command. The message names the id in decimal, so -5
    // gives "unknown command -5".
    for (const int id : {0, 99, 10007, 4000107, 4002704, 4003300, 7000103, -5}) {
        const Json::Value jReply = ask(id);
        EXPECT_EQ(jReply["error"].asInt(), 1);
        EXPECT_EQ(jReply["message"].asString(), "unknown command " + std::to_string(id));
    }
}

TEST_F(BoardTest, ParametersOfTheWrongTypeGetAnErrorReply)
{
    Json::Value jKeys;
    jKeys["address"] = "0x10";
    // A wrong type and a missing key give different messages, and both name the key in quotes.
    EXPECT_EQ(ask(80005, jKeys)["message"].asString(), "\"address\" must be an unsigned 32-bit integer");
    EXPECT_EQ(ask(80005)["message"].asString(), "\"address\" is missing");
    jKeys = Json::Value();
    jKeys["preview"] = 1;
    // For "preview" and "config" sent as numbers, only the error flag is checked.
    EXPECT_EQ(ask(10006, jKeys)["error"].asInt(), 1);
    jKeys = Json::Value();
    jKeys["config"] = 5;
    EXPECT_EQ(ask(80002, jKeys)["error"].asInt(), 1);
}

TEST_F(BoardTest, ConfigurationBeforeAnySetIsTheDefaultRecordOfTheRightSize)
{
    Json::Value jKeys;
    jKeys["generation"] = 1;
    // This is generation 1 before any set. The 2048 characters of its status are base64 text,
    // which decodes to 2048 / 4 * 3 = 1536 bytes.
    const Json::Value jReply = ask(4000101, jKeys);
    EXPECT_EQ(jReply["error"].asInt(), 0);
    const Bytes config = Bytes::fromBase64(jReply["config"].asString());
    ASSERT_EQ(config.size(), 36u);
    EXPECT_EQ(config.f32At(16), 60.0f) << "a tuned set point";
    EXPECT_EQ(ask(4000106, jKeys)["status"].asString().size(), 2048u);
    EXPECT_FALSE(ask(4000103, jKeys)["enable"].asBool());
}

TEST_F(BoardTest, ConfigurationSetIsReturnedPerGeneration)
{
    // The record is a 36-byte buffer with byte 0 set to 1 and the float at offset 16 set to 0.5.
    // It is stored for generation 0 only, and generation 1 must still return a different 36-byte
    // record.
    Bytes config(36);
    config.u8(0, 1).f32(16, 0.5f);
    Json::Value jKeys;
    jKeys["generation"] = 0;
    jKeys["config"] = config.base64();
    EXPECT_EQ(ask(4000102, jKeys)["error"].asInt(), 0);

    Json::Value jGeneration;
    jGeneration["generation"] = 0;
    EXPECT_EQ(ask(4000101, jGeneration)["config"].asString(), config.base64());
    jGeneration["generation"] = 1;
    const std::string untouched = ask(4000101, jGeneration)["config"].asString();
    EXPECT_NE(untouched, config.base64());
    EXPECT_EQ(Bytes::fromBase64(untouched).size(), 36u);
}

TEST_F(BoardTest, RecordOfTheWrongSizeIsRefusedAndNothingStored)
{
    Json::Value jKeys;
    jKeys["generation"] = 0;
    // A 35-byte record is refused, and the message states both the required size and the size
    // sent.
    jKeys["config"] = Bytes(35).base64();
    Json::Value jReply = ask(4000102, jKeys);
    EXPECT_EQ(jReply["error"].asInt(), 1);
    EXPECT_EQ(jReply["message"].asString(), "\"config\" must be 36 bytes, not 35");
    jKeys.removeMember("config");
    EXPECT_EQ(ask(4000102, jKeys)["message"].asString(), "\"config\" is missing");
    // jKeys still holds generation 0. Its float at offset 16 still reads the default 60, so
    // neither refused set stored anything.
    EXPECT_EQ(Bytes::fromBase64(ask(4000101, jKeys)["config"].asString()).f32At(16), 60.0f) << "the default stays";
}

TEST_F(BoardTest, GenerationIsCheckedWhereTheModuleHasThem)
{
    Json::Value jKeys;
    // Missing, 2 and -1 are all refused, so this module accepts only generations 0 and 1.
    EXPECT_EQ(ask(4000103, jKeys)["message"].asString(), "\"generation\" is missing");
    jKeys["generation"] = 2;
    EXPECT_EQ(ask(4000103, jKeys)["message"].asString(), "generation 2 out of range");
    jKeys["generation"] = -1;
    EXPECT_EQ(ask(4000103, jKeys)["error"].asInt(), 1);
    // A module without generations ignores the key.
    jKeys["generation"] = 7;
    // Generation 7 would be out of range anywhere, yet this command answers with error 0.
    EXPECT_EQ(ask(4001403, jKeys)["error"].asInt(), 0);
}

TEST_F(BoardTest, EnableAndResetAndTable)
{
    Json::Value jGeneration;
    jGeneration["generation"] = 0;
    // The defaults are read before anything changes, so the comparison after the reset has
    // something to measure against.
    const std::string defaults = ask(4000301, jGeneration)["config"].asString();
    ASSERT_EQ(Bytes::fromBase64(defaults).size(), 72u);

    Json::Value jKeys;
    jKeys["generation"] = 0;
    jKeys["enable"] = true;
    // The set commands send keys they do not need: the config set still carries "enable", and the
    // table set carries both. Their replies are not checked here; the reads below are.
    ask(4000304, jKeys);
    jKeys["config"] = Bytes(72).u8(0, 1).base64();
    ask(4000302, jKeys);
    Json::Value jTable(Json::arrayValue);
    jTable.append(3);
    jKeys["table"] = jTable;
    ask(4000307, jKeys);

    EXPECT_TRUE(ask(4000303, jGeneration)["enable"].asBool());
    // The stored table comes back exactly as sent: an array holding 3.
    EXPECT_EQ(ask(4000306, jGeneration)["table"], jTable);
    EXPECT_EQ(ask(4000305, jGeneration)["error"].asInt(), 0);
    // Reset restores the configuration and the table, not the on/off state.
    EXPECT_EQ(ask(4000301, jGeneration)["config"].asString(), defaults);
    // After the reset the table is the default again, an object with a "rows" array, not the array
    // that was sent.
    EXPECT_TRUE(ask(4000306, jGeneration)["table"]["rows"].isArray());
    EXPECT_TRUE(ask(4000303, jGeneration)["enable"].asBool());
}

TEST_F(BoardTest, NamedKeysByGeneration)
{
    Json::Value jKeys;
    jKeys["generation"] = 1;
    // Generation 1 holds "strength", generation 0 holds a 136-character "curve", and generation 4
    // holds yet other keys. So the keys a read returns depend on the generation.
    EXPECT_EQ(ask(4003101, jKeys)["strength"].asDouble(), 0.0);
    jKeys["strength"] = 0.5;
    ask(4003102, jKeys);
    jKeys.removeMember("strength");
    EXPECT_EQ(ask(4003101, jKeys)["strength"].asDouble(), 0.5);
    jKeys["generation"] = 0;
    EXPECT_EQ(ask(4003101, jKeys)["curve"].asString().size(), 136u);
    jKeys["generation"] = 4;
    const Json::Value jReply = ask(4003101, jKeys);
    EXPECT_FALSE(jReply["globalCureveMode"].asBool());
    EXPECT_EQ(jReply["sat.threshold_downGain"].asDouble(), 0.0);
}

TEST_F(BoardTest, ReportedOnlyRecordsNeedNotBeSent)
{
    Json::Value jKeys;
    // A set without "x" is accepted, and the read still reports "x" as 536 characters. A set that
    // does send "x" is refused.
    jKeys["use.params"] = true;
    jKeys["theta"] = 0.25;
    EXPECT_EQ(ask(4000402, jKeys)["error"].asInt(), 0);
    const Json::Value jReply = ask(4000401);
    EXPECT_TRUE(jReply["use.params"].asBool());
    EXPECT_EQ(jReply["x"].asString().size(), 536u);
    jKeys["x"] = Bytes(8).base64();
    EXPECT_EQ(ask(4000402, jKeys)["error"].asInt(), 1);
}

// Every command of the table answers a request built from its own reply keys.
TEST_F(BoardTest, EveryModuleCommandIsAnswered)
{
    // A module with no generations gets a single pass, and its requests carry no "generation" key.
    const ModuleTable table = ModuleTable::board();
    size_t commands = 0;
    for (const auto& [base, module] : table.all()) {
        const int generations = module.generations > 0 ? module.generations : 1;
        for (int generation = 0; generation < generations; ++generation) {
            for (const auto& [id, command] : module.commands) {
                Json::Value jKeys(Json::objectValue);
                if (module.generations > 0) {
                    jKeys["generation"] = generation;
                }
                // A set request is built from its slot's fields for this generation. Read-only
                // fields are left out, and each remaining field sends its own value.
                if (command.action == ModuleTable::Action::Set) {
                    const auto slot = module.slotFields.find(command.slot);
                    ASSERT_NE(slot, module.slotFields.end()) << id;
                    const auto* fields = ModuleTable::fields(slot->second, generation);
                    ASSERT_NE(fields, nullptr) << id;
                    for (const Field& field : *fields) {
                        if (!field.isReadOnly) {
                            jKeys[field.key] = field.value;
                        }
                    }
                }
                const Json::Value jReply = ask(id, jKeys);
                EXPECT_EQ(jReply["error"].asInt(), 0) << id << " " << jReply["message"].asString();
                // A get reply must contain every key that the command's field list names for this
                // generation.
                if (command.action == ModuleTable::Action::Get) {
                    const auto* fields = ModuleTable::fields(command.fields, generation);
                    ASSERT_NE(fields, nullptr) << id;
                    for (const Field& field : *fields) {
                        EXPECT_TRUE(jReply.isMember(field.key)) << id << " " << field.key;
                    }
                }
                ++commands;
            }
        }
    }
    // This guards against an empty table, which would let the loops above pass without checking
    // anything.
    EXPECT_GT(commands, 0u);
}

TEST_F(BoardTest, RegistersByModuleAndAddress)
{
    // Without "module.id" the command returns the list of modules under "name". With it, the
    // command returns that module's registers, whose addresses are hex strings and are parsed in
    // base 16.
    const Json::Value jModules = ask(4002703)["name"];
    ASSERT_TRUE(jModules.isArray());
    Json::Value jKeys;
    jKeys["module.id"] = jModules[0]["module.id"];
    const Json::Value jRegisters = ask(4002703, jKeys)["registers"];
    ASSERT_TRUE(jRegisters.isArray());
    const uint32_t address = std::stoul(jRegisters[0]["address"].asString(), nullptr, 16);

    Json::Value jWrite;
    jWrite["address"] = address;
    jWrite["value"] = 0xABCDu;
    ask(4002702, jWrite);
    jWrite.removeMember("value");
    EXPECT_EQ(ask(4002701, jWrite)["value"].asUInt(), 0xABCDu);
    // In the listing, a value appears as "0x" followed by eight uppercase hex digits, so 0xABCD
    // shows as "0x0000ABCD".
    EXPECT_EQ(ask(4002703, jKeys)["registers"][0]["value"].asString(), "0x0000ABCD");
    jKeys["module.id"] = 4242;
    EXPECT_EQ(ask(4002703, jKeys)["message"].asString(), "unknown register module 4242");
}

TEST_F(BoardTest, TheFrameCounterCountsOnFromItsValue)
{
    Json::Value jRead;
    jRead["address"] = 0x000Cu;
    // The register at 0x000C grows on its own, and it must have moved within 120 ms.
    const uint32_t first = ask(4002701, jRead)["value"].asUInt();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_GT(ask(4002701, jRead)["value"].asUInt(), first);

    // 30 frames a second from the value written: no more than the time
    // between the write and the read allows, however long that was.
    Json::Value jWrite = jRead;
    jWrite["value"] = 1000u;
    // The clock is read before the write, so the measured time is at least as long as the time the
    // counter could have run. If 50 ms pass, 50 * 30 / 1000 in integer division allows exactly
    // 1001.
    const auto beforeWrite = std::chrono::steady_clock::now();
    ask(4002702, jWrite);
    const uint32_t written = ask(4002701, jRead)["value"].asUInt();
    const auto sinceWrite =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - beforeWrite);
    EXPECT_GE(written, 1000u);
    EXPECT_LE(written, 1000u + uint32_t(sinceWrite.count() * 30 / 1000)) << "counts on from the value written";
}

TEST_F(BoardTest, FileNamesOfRequestsStayInsideTheRoot)
{
    // The root's folder is the test's own: a name let through lands there.
    const fs::path beside = root.parent_path();
    // A driver file is placed outside the root. If a name got through, it would find a real file
    // there.
    fs::copy_file(root / "sim-sensor-720p.drv", beside / "outside.drv");
    Json::Value jKeys;
    jKeys["file.name"] = "../escaped";
    jKeys["snapshot.type"] = 0;
    jKeys["lock.type"] = 0u;
    // Relative paths that climb out of the root and absolute paths are refused for snapshots,
    // dumps and driver loads alike.
    EXPECT_EQ(ask(10003, jKeys)["error"].asInt(), 1);
    jKeys["file.name"] = (beside / "absolute").string();
    EXPECT_EQ(ask(10003, jKeys)["error"].asInt(), 1);
    Json::Value jDump;
    jDump["file.name"] = "../dump.txt";
    EXPECT_EQ(ask(80004, jDump)["error"].asInt(), 1);
    Json::Value jDriver;
    for (const std::string& driver : {std::string("../outside.drv"), (beside / "outside.drv").string()}) {
        jDriver["driver.file"] = driver;
        EXPECT_EQ(ask(80003, jDriver)["error"].asInt(), 1) << driver;
    }
    // The parent folder still holds only the root and the copied file. The resolution is
    // unchanged, so no outside driver was loaded.
    EXPECT_EQ(lumidesk::test::folderNames(beside), (std::vector<std::string>{"board", "outside.drv"}));
    EXPECT_EQ(board.resolution(), std::make_pair(1920u, 1080u));
}

TEST_F(BoardTest, SnapshotNameGetsTheTypesExtensionOnlyWhenItsFileNameHasNone)
{
    // The ".pgm" of type 0 is added only when the last path component has no dot. The dot in
    // "pics.d" does not count.
    const std::pair<const char*, const char*> names[] = {
        {"shot", "shot.pgm"},
        {"shot.raw", "shot.raw"},
        {"pics.d/shot", "pics.d/shot.pgm"},
        {"pics.d/shot.x", "pics.d/shot.x"},
    };
    for (const auto& [sent, stored] : names) {
        Json::Value jKeys;
        jKeys["file.name"] = sent;
        jKeys["snapshot.type"] = 0;
        jKeys["lock.type"] = 0u;
        const Json::Value jReply = ask(10003, jKeys);
        EXPECT_EQ(jReply["file.name"].asString(), stored) << sent;
        EXPECT_TRUE(fs::is_regular_file(root / stored)) << sent;
    }
}

TEST_F(BoardTest, DriverNameIsTheFileNameWithoutFolderAndExtension)
{
    // Only the folder and the last extension are stripped, so "other.sensor" keeps its inner dot.
    // Its 12 characters are followed by a zero byte.
    fs::create_directories(root / "drivers.d");
    fs::copy_file(root / "sim-sensor-720p.drv", root / "drivers.d" / "other.sensor.drv");
    Json::Value jKeys;
    jKeys["driver.file"] = "drivers.d/other.sensor.drv";
    ASSERT_EQ(ask(80003, jKeys)["error"].asInt(), 0);
    const Bytes status = Bytes::fromBase64(ask(80007)["status"].asString());
    ASSERT_EQ(status.size(), 68u);
    EXPECT_EQ(status.bytes().substr(0, 13), std::string("other.sensor\0", 13));
}

// The driver's name has a slot of 30 bytes in the status record. A name
// that fills the slot or overflows it is cut to 29 bytes and a zero byte,
// and the fields after the slot stay what they are for any other name.
TEST_F(BoardTest, DriverNameAtTheFullWidthOfItsSlotKeepsItsZeroByte)
{
    Json::Value jKeys;
    jKeys["driver.file"] = "sim-sensor-720p.drv";
    ASSERT_EQ(ask(80003, jKeys)["error"].asInt(), 0);
    // The default driver's status serves as the reference for every byte after the 30-byte slot.
    const std::string reference = Bytes::fromBase64(ask(80007)["status"].asString()).bytes();
    ASSERT_EQ(reference.size(), 68u);

    const std::string full = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    // The lengths are handled as follows: 28 fits with two zero bytes after it, 29 fits with one,
    // and 30, 31 and 46 are all cut to their first 29 characters plus a zero byte.
    for (const size_t length : {28u, 29u, 30u, 31u, 46u}) {
        const std::string name = full.substr(0, length);
        // Each name gets its own copy of the driver file inside the root.
        fs::copy_file(root / "sim-sensor-720p.drv", root / (name + ".drv"));
        jKeys["driver.file"] = name + ".drv";
        ASSERT_EQ(ask(80003, jKeys)["error"].asInt(), 0) << length;
        const std::string status = Bytes::fromBase64(ask(80007)["status"].asString()).bytes();
        ASSERT_EQ(status.size(), 68u) << length;

        std::string slot = name.substr(0, 29);
        slot.resize(30, '\0');
        EXPECT_EQ(status.substr(0, 30), slot) << length;
        EXPECT_EQ(status.substr(30), reference.substr(30)) << length;
    }
}

TEST_F(BoardTest, DriverChangeSetsTheSensorsResolution)
{
    Json::Value jKeys;
    jKeys["driver.file"] = "sim-sensor-720p.drv";
    ask(80003, jKeys);
    EXPECT_EQ(board.resolution(), std::make_pair(1280u, 720u));
    const Bytes status = Bytes::fromBase64(ask(80007)["status"].asString());
    ASSERT_EQ(status.size(), 68u);
    // The status holds the height at offset 60 and the width at offset 64.
    EXPECT_EQ(status.u32At(60), 720u);
    EXPECT_EQ(status.u32At(64), 1280u);
}

TEST_F(BoardTest, SensorConfigurationStaysWithinTheSensorsSize)
{
    EXPECT_EQ(board.sensorSize(), std::make_pair(1920u, 1080u));
    // The same record is edited for every case, with the width at offset 40 and the height at
    // offset 36, so each set changes only the size.
    Bytes config = Bytes::fromBase64(ask(80001)["config"].asString());
    const auto configSet = [&](uint32_t width, uint32_t height) {
        config.u32(40, width).u32(36, height);
        Json::Value jKeys;
        jKeys["config"] = config.base64();
        return ask(80002, jKeys);
    };
    const struct {
        uint32_t width;
        uint32_t height;
        bool isAccepted;
    } cases[] = {
        {1920, 1080, true}, {640, 480, true}, {1, 1, true}, {1921, 1080, false},
        {1920, 1081, false}, {8192, 8192, false}, {0, 480, false},
    };
    // A size is refused when either side is 0 or either side exceeds the sensor. The message names
    // the size sent and the sensor's largest.
    for (const auto& c : cases) {
        const Json::Value jReply = configSet(c.width, c.height);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(jReply["error"].asInt(), c.isAccepted ? 0 : 1) << size;
        if (!c.isAccepted) {
            EXPECT_EQ(jReply["message"].asString(),
                      "unsupported resolution " + size + ": the sensor's largest is 1920x1080");
        }
    }
    // The last accepted case is 1x1, and the refused cases after it left the resolution alone.
    EXPECT_EQ(board.resolution(), std::make_pair(1u, 1u));

    Json::Value jDriver;
    jDriver["driver.file"] = "sim-sensor-720p.drv";
    ASSERT_EQ(ask(80003, jDriver)["error"].asInt(), 0);
    EXPECT_EQ(board.sensorSize(), std::make_pair(1280u, 720u));
    // After the 720p driver is loaded, the sensor's limit follows it, so 1920x1080 is refused.
    EXPECT_EQ(configSet(1920, 1080)["error"].asInt(), 1);
    EXPECT_EQ(configSet(1280, 720)["error"].asInt(), 0);
}

TEST_F(BoardTest, SnapshotsAreAsLargeAsTheSensorAllowsAndNoLarger)
{
    // The header "P5\n1920 1080\n255\n" is 2 + 1 + 9 + 1 + 3 + 1 = 17 bytes. A five-digit maximum
    // makes it 19 bytes.
    const uint64_t pixels = 1920 * 1080;
    const std::pair<int, uint64_t> sizes[] = {
        {0, 17 + pixels},      // "P5\n1920 1080\n255\n", one byte a sample
        {1, 18 + 2 * pixels},  // maximum 1023, two bytes a sample
        {2, 18 + 2 * pixels},  // 4095
        {3, 19 + 2 * pixels},  // 65535
        {4, 17 + 3 * pixels},  // "P6\n1920 1080\n255\n", three bytes a pixel
        {5, 2 * pixels},       // luma plane and chroma pairs
    };
    for (const auto& [type, size] : sizes) {
        Json::Value jKeys;
        jKeys["file.name"] = "shot" + std::to_string(type);
        jKeys["snapshot.type"] = type;
        jKeys["lock.type"] = 0u;
        const Json::Value jReply = ask(10003, jKeys);
        ASSERT_EQ(jReply["error"].asInt(), 0) << jReply["message"].asString();
        EXPECT_EQ(fs::file_size(root / jReply["file.name"].asString()), size) << "type " << type;
        // snapshotSize must match the size of the file that was actually written, type by type.
        EXPECT_EQ(Picture::snapshotSize(static_cast<Picture::Type>(type), 1920, 1080), size) << "type " << type;
    }
}

TEST(Picture, OddWidthsKeepTheLayout)
{
    std::ostringstream yuv;
    // A 3x2 YUV picture has 6 luma bytes followed by two chroma rows of 3 bytes each. That gives
    // 12 bytes, and indexes 8 and 11 end those two rows.
    Picture::snapshot(Picture::Yuv, 3, 2, yuv);
    ASSERT_EQ(yuv.str().size(), 12u);
    // The chroma rows: one U,V pair, then a neutral byte for the odd pixel.
    EXPECT_EQ(yuv.str()[8], static_cast<char>(128));
    EXPECT_EQ(yuv.str()[11], static_cast<char>(128));
    std::ostringstream raw;
    Picture::snapshot(Picture::Raw12, 3, 2, raw);
    // The header is 12 characters, followed by two bytes for each of the 6 samples.
    EXPECT_EQ(raw.str().substr(0, 12), "P5\n3 2\n4095\n");
    EXPECT_EQ(raw.str().size(), 12u + 3 * 2 * 2);
    EXPECT_EQ(Picture::snapshotSize(Picture::Raw12, 3, 2), raw.str().size());
}

class SimulatingBoardTest : public BoardTest {
protected:
    // The fixture built with true makes every reply, whatever the request, error 1 with the
    // message "REST SIMULATE ON".
    SimulatingBoardTest() : BoardTest(true) {}
};

TEST_F(SimulatingBoardTest, EveryReplySaysSo)
{
    EXPECT_EQ(ask(99)["message"].asString(), "REST SIMULATE ON");
    EXPECT_EQ(ask(99)["error"].asInt(), 1);
    EXPECT_EQ(ask(10004)["message"].asString(), "REST SIMULATE ON");
    // Even a malformed body gets the simulate message rather than "malformed request".
    EXPECT_EQ(board.handle(std::string("{"))["message"].asString(), "REST SIMULATE ON");
}

}  // namespace
}  // namespace board_sim::test
