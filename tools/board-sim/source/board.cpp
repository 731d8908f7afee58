/*
 * Simulates a camera board that answers JSON requests carrying an integer "id". handle parses the
 * body, checks the id, takes the mutex and hands the request to dispatch, which routes by id range
 * to the camera, CLI, file-system, image, sensor and reg handlers, or to the generic module
 * handler driven by ModuleTable. The handlers share the board's state: the 44-byte sensor
 * configuration, the resolution limit set by driverLoad, the sensor registers, the files under the
 * board's root, and the per-module slots where Set commands store values and Get commands read
 * them back. Any exception becomes "error": 1 with its text as "message". In simulate mode, every
 * reply's message is replaced by a fixed text.
 */
#include "board-sim/board.h"

#include "board-sim/picture.h"
#include "file-system.h"
#include "json-app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace board_sim {

namespace {

// In simulate mode this text fills every reply's "message", on success and on failure, so the
// client never sees the failure text.
const char* const SimulateMessage = "REST SIMULATE ON";

// Command ids of the services (a service's number × 10000 + its place).
enum {
    // Each group counts up from its first value, and dispatch tests whole ranges (10001 to 10006
    // for the camera), so adding an entry inside a group shifts every id after it.
    CameraCalibrationGet = 10001,
    CameraCalibrationSet,
    CameraCapture,
    CameraInputInfo,
    CameraInputSwitch,
    CameraPreview,
    CliControlListGet = 20001,
    CliVersionGet,
    FileSystemList = 50001,
    FileSystemRemove,
    ImageLoad = 60001,
    SensorConfigGet = 80001,
    SensorConfigSet,
    SensorDriverChange,
    SensorRegisterDumpToFile,
    SensorRegisterGet,
    SensorRegisterSet,
    SensorStatusGet,
    // dispatch tests these reg ids before the module table, so the module table never answers
    // them.
    RegConfigGet = 4002701,
    RegConfigSet,
    RegStatusGet,
};

// Layout of the sensor's configuration record (44 bytes).
enum SensorConfigAt : size_t {
    ConfigSize = 44,
    ConfigBayerPattern = 0,
    ConfigFramesPerSecond = 4,
    ConfigTestPattern = 8,
    // Each exposure is an 8-byte pair: gain as f32 at the offset and integration time as f32 at
    // offset + 4, as the constructor and sensorConfigNow write them.
    ConfigLong = 12,
    ConfigShort = 20,
    ConfigVeryShort = 28,
    ConfigHeight = 36,
    ConfigWidth = 40,
};

// Layout of the sensor's status record (68 bytes).
enum SensorStatusAt : size_t {
    StatusSize = 68,
    StatusDriverName = 0,
    // The name field's width equals the offset of the connected flag, so the name fills bytes 0 to
    // 29 and the flag follows at once.
    StatusDriverNameWidth = 30,
    StatusConnected = 30,
    // Three f32 gains at 32, 36 and 40, then three f32 integration times at 44, 48 and 52, as
    // sensorStatus fills them.
    StatusGain = 32,
    StatusIntegrationTime = 44,
    StatusResolutionIndex = 56,
    StatusHeight = 60,
    StatusWidth = 64,
};

// Layout of the picture buffer description (160 bytes).
enum MetaDataAt : size_t {
    MetaDataSize = 160,
    MetaType = 0,
    MetaLayout = 4,
    MetaTimeStamp = 16,
    MetaBufAddress = 32,
    MetaBufSize = 36,
    MetaBufWidth = 40,
    MetaBufHeight = 44,
    MetaBufFormat = 48,
    // The raw-data field is 64-bit; the image handler writes it with u64 and the other buffer
    // fields as 32-bit values.
    MetaRawData = 64,
    MetaRawBaseAddress = 72,
    MetaRawWidthPixel = 76,
    MetaRawWidthBytes = 80,
    MetaRawHeightPixel = 84,
    MetaRawAlignMode = 88,
};

// The largest resolution a sensor driver may give.
const uint32_t ResolutionMax = 8192;
// What the board reads of a driver file, and of an image for its header.
const size_t DriverSizeMax = 64 * 1024;
// image reads only this much of a file, so a PGM header must end within the first 64 KiB to be
// recognised.
const size_t ImageHeaderMax = 64 * 1024;
// The same value fills the buffer address, the raw-data pointer and the raw base address of the
// image metadata.
const uint32_t BufferAddress = 0x10000000;

// The two sensor inputs of the board and the driver each starts with.
const char* const InputDrivers[] = {"sim-sensor-1080p.drv", "sim-sensor-720p.drv"};
// CameraInputSwitch checks the index only against this count before indexing InputDrivers, so the
// two must agree.
const int InputCount = 2;

// Pairs of {file name, contents}. The constructor writes each one only when the file is absent, so
// a driver file a client has changed is kept across restarts.
const char* const DriverFiles[][2] = {
    {"sim-sensor-1080p.drv", "# simulated sensor driver\nwidth=1920\nheight=1080\nfps=30\nbayer=3\n"},
    {"sim-sensor-720p.drv", "# simulated sensor driver\nwidth=1280\nheight=720\nfps=60\nbayer=0\n"},
};

// The test image the board offers from the start.
const char* const TestImageName = "sim-test-bars.pgm";

// The board's 3A document, as the 3A algorithms read it at start.
const char* const ThreeAConfigName = "3aconfig.json";
// Written to the board's files only when no file of that name exists. Nothing in this file parses
// it.
const char* const ThreeAConfig = R"({
  "ae": {
    "damp.over": 0.85,
    "damp.under": 0.93,
    "ecm": {
      "afps": false,
      "flicker.period": 1
    },
    "exposure.range": [1e-05, 0.033333, 0.2],
    "mode": "adaptive",
    "set.point": 50,
    "tolerance": 8,
    "zones": [
      {
        "name": "center",
        "weight": 0.6
      }, 
      {
        "name": "edge",
        "weight": 0.4
      }
    ]
  },
  "af": {
    "algorithm": "hill.climbing",
    "enable": false,
    "lens.positions": [0, 128, 256, 512, 1023]
  },
  "awb": {
    "damping": true,
    "illuminants": [
      {
        "gain": [1.85, 1, 1, 1.32],
        "name": "A",
        "temperature": 2856
      }, 
      {
        "gain": [1.5, 1, 1, 1.25],
        "name": "D65",
        "temperature": 6504
      }
    ],
    "profile": "D65"
  }
}
)";

// A failure of a request: its text becomes the reply's "message".
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws a Refusal that names the key when it is absent, so each handler's required members give a
// precise message.
const Json::Value& member(const Json::Value& jRequest, const char* key)
{
    if (!jRequest.isMember(key)) {
        throw Refusal(std::string("\"") + key + "\" is missing");
    }
    return jRequest[key];
}

// The member `key`, which `isKind` must accept; `kind` names what it must be.
const Json::Value& typedMember(const Json::Value& jRequest, const char* key, bool (Json::Value::*isKind)() const,
                               const char* kind)
{
    // isKind is a pointer to a Json::Value predicate, such as &Json::Value::isInt, called on the
    // found member.
    const Json::Value& jValue = member(jRequest, key);
    if (!(jValue.*isKind)()) {
        throw Refusal(std::string("\"") + key + "\" must be " + kind);
    }
    return jValue;
}

std::string textOf(const Json::Value& jRequest, const char* key)
{
    return typedMember(jRequest, key, &Json::Value::isString, "a text").asString();
}

// isInt rejects numbers outside the int range, so an id-like value above 2147483647 is refused,
// not wrapped.
int intOf(const Json::Value& jRequest, const char* key)
{
    return typedMember(jRequest, key, &Json::Value::isInt, "an integer").asInt();
}

// isUInt rejects negative numbers, so "address": -1 is refused instead of becoming 4294967295.
uint32_t unsignedOf(const Json::Value& jRequest, const char* key)
{
    return typedMember(jRequest, key, &Json::Value::isUInt, "an unsigned 32-bit integer").asUInt();
}

bool boolOf(const Json::Value& jRequest, const char* key)
{
    return typedMember(jRequest, key, &Json::Value::isBool, "true or false").asBool();
}

// A board file name: refused when it could leave the file area.
std::string fileNameOf(const Json::Value& jRequest, const char* key, const BoardFiles& files)
{
    const std::string name = textOf(jRequest, key);
    try {
        // The call is made only for the check it performs. BoardFiles::file throws
        // std::invalid_argument for a name it rejects, and that becomes a Refusal that names the
        // key.
        files.file(name);
    } catch (const std::invalid_argument& e) {
        throw Refusal(std::string("\"") + key + "\": " + e.what());
    }
    return name;
}

std::string localTime(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so concurrent callers do not share static
    // storage.
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// A time text the board accepts in a file name: letters, digits, "-", "_".
bool isNameSafe(const std::string& text)
{
    // The length cap and the character set keep the time a single plain name component. "12-30_a"
    // passes; "a/b", "../x" and "" fail, and the board then uses its own clock.
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (const char c : text) {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool isDigit = c >= '0' && c <= '9';
        if (!isLetter && !isDigit && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

std::string withoutLineEnd(std::string text)
{
    // Removes only trailing CR and LF, so an exception text ending in a line break still gives a
    // one-line "message".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

int64_t microsecondsNow()
{
    using namespace std::chrono;
    // steady_clock never goes back, so successive image time stamps never decrease, but they count
    // from an unspecified start and not from wall-clock time.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Board::Board(const std::filesystem::path& root, bool isSimulate)
    : isSimulate(isSimulate), boardFiles(root), table(ModuleTable::board()), sensorConfig(ConfigSize)
{
    // Files are seeded before driverLoad runs, because driverLoad reads the driver from the
    // board's files.
    for (const auto& driver : DriverFiles) {
        if (!boardFiles.exists(driver[0])) {
            boardFiles.write(driver[0], driver[1]);
        }
    }
    if (!boardFiles.exists(ThreeAConfigName)) {
        boardFiles.write(ThreeAConfigName, ThreeAConfig);
    }
    // A test image the ISP can take instead of the sensor: RAW10 colour bars.
    if (!boardFiles.exists(TestImageName)) {
        boardFiles.write(TestImageName,
                         [](std::ostream& out) { Picture::snapshot(Picture::Raw10, 640, 360, out); });
    }

    // These defaults must be in place before driverLoad, which keeps any value a driver does not
    // set. If an existing driver file gives a zero width or height, driverLoad's Refusal leaves
    // the constructor.
    sensorConfig.i32(ConfigBayerPattern, 3).i32(ConfigFramesPerSecond, 30).u8(ConfigTestPattern, 0);
    sensorConfig.f32(ConfigLong, 1.0f).f32(ConfigLong + 4, 0.01f);
    sensorConfig.f32(ConfigShort, 1.0f).f32(ConfigShort + 4, 0.005f);
    sensorConfig.f32(ConfigVeryShort, 1.0f).f32(ConfigVeryShort + 4, 0.0025f);
    sensorConfig.u32(ConfigHeight, 1080).u32(ConfigWidth, 1920);
    driverLoad(InputDrivers[0]);

    // The only registers with a value at start. SensorRegisterGet answers 0 for any other address
    // until a set stores one.
    sensorRegisters = {
        {0x0000, 0x5A17}, {0x0002, 0x0001}, {0x0004, 0x0010}, {0x0006, 0x0400},
        {0x0008, 0x0465}, {0x000A, 0x0898}, {0x000C, 0x0000},
    };
}

std::pair<uint32_t, uint32_t> Board::resolution() const
{
    // Takes the same mutex that handle holds around dispatch, so the width and height come from a
    // single configuration and never from two.
    std::lock_guard<std::mutex> lock(mutex);
    return {sensorConfig.u32At(ConfigWidth), sensorConfig.u32At(ConfigHeight)};
}

std::pair<uint32_t, uint32_t> Board::sensorSize() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // The last loaded driver's resolution, which is the upper bound SensorConfigSet enforces, not
    // the current configuration.
    return sensorSizeMax;
}

Json::Value Board::handle(const std::string& body)
{
    Json::Value jRequest;
    try {
        jRequest = t_common::JsonApp::fromString(body);
    } catch (const std::exception& e) {
        Json::Value jReply;
        jReply["error"] = 1;
        // A body that does not parse is answered here without taking the mutex, with "error": 1
        // and the parser's text unless in simulate mode.
        jReply["message"] = isSimulate ? SimulateMessage : "malformed request: " + withoutLineEnd(e.what());
        return jReply;
    }
    return handle(jRequest);
}

Json::Value Board::handle(const Json::Value& jRequest)
{
    Json::Value jReply(Json::objectValue);
    std::string failure;
    try {
        // Both checks run before the lock is taken, so malformed requests never wait on the mutex.
        if (!jRequest.isObject()) {
            throw Refusal("malformed request: not a JSON object");
        }
        if (!jRequest.isMember("id") || !jRequest["id"].isInt()) {
            throw Refusal("malformed request: no integer \"id\"");
        }
        // One lock around dispatch serialises all board state, including the counters kept inside
        // the refine lambdas of the module table and exposureTick.
        std::lock_guard<std::mutex> lock(mutex);
        jReply = dispatch(jRequest["id"].asInt(), jRequest);
    } catch (const std::exception& e) {
        jReply = Json::Value(Json::objectValue);
        failure = withoutLineEnd(e.what());
        if (failure.empty()) {
            failure = "request failed";
        }
    }
    // Every reply carries "error" and "message"; on success the message is empty unless in
    // simulate mode.
    jReply["error"] = failure.empty() ? 0 : 1;
    jReply["message"] = isSimulate ? SimulateMessage : failure;
    return jReply;
}

Json::Value Board::dispatch(int id, const Json::Value& jRequest)
{
    if (id >= CameraCalibrationGet && id <= CameraPreview) {
        return camera(id, jRequest);
    }
    if (id == CliControlListGet || id == CliVersionGet) {
        return cli(id);
    }
    if (id == FileSystemList || id == FileSystemRemove) {
        return fileSystem(id, jRequest);
    }
    if (id == ImageLoad) {
        return image(jRequest);
    }
    if (id >= SensorConfigGet && id <= SensorStatusGet) {
        return sensor(id, jRequest);
    }
    if (id >= RegConfigGet && id <= RegStatusGet) {
        return reg(id, jRequest);
    }
    // find gives a null pointer when no module owns the id, which falls through to the
    // unknown-command refusal.
    if (const ModuleTable::Module* found = table.find(id)) {
        return module(*found, id, jRequest);
    }
    throw Refusal("unknown command " + std::to_string(id));
}

Json::Value Board::camera(int id, const Json::Value& jRequest)
{
    Json::Value jReply(Json::objectValue);
    switch (id) {
    case CameraCalibrationGet: {
        // The client sends its local time; the board names the file after it
        // when it is a plain name, after its own clock otherwise.
        std::string time = jRequest["time"].isString() ? jRequest["time"].asString() : std::string();
        if (!isNameSafe(time)) {
            time = localTime("%Y-%m-%d_%H-%M-%S");
        }
        const std::string name = "calibration_" + time + ".xml";
        boardFiles.write(name, calibrationXml(time));
        jReply["calib.file"] = name;
        break;
    }
    case CameraCalibrationSet: {
        // Only checks that the file exists; nothing is read or stored from it.
        const std::string name = fileNameOf(jRequest, "calib.file", boardFiles);
        if (!boardFiles.exists(name)) {
            throw Refusal("calibration file not found: " + name);
        }
        break;
    }
    case CameraCapture: {
        std::string name = fileNameOf(jRequest, "file.name", boardFiles);
        const int type = intOf(jRequest, "snapshot.type");
        if (type < 0 || type >= Picture::TypeCount) {
            throw Refusal("unknown snapshot type " + std::to_string(type));
        }
        const uint32_t lockType = unsignedOf(jRequest, "lock.type");
        // Only bits 0 to 2 may be set. For example 5 passes, while 8 is refused because 8 & ~7 is
        // 8.
        if ((lockType & ~7u) != 0) {
            throw Refusal("unknown lock bits in " + std::to_string(lockType));
        }
        const auto pictureType = static_cast<Picture::Type>(type);
        // The extension is added only when the file part has no dot. "shots/a" becomes "shots/a"
        // plus the type's extension, while "a.raw" is kept as it is whatever the type.
        if (t_common::FileSystem::filenameGetFromPath(name).find('.') == std::string::npos) {
            name += Picture::extension(pictureType);
        }
        // Within the sensor's size: the configuration never exceeds it.
        const uint32_t width = sensorConfig.u32At(ConfigWidth);
        const uint32_t height = sensorConfig.u32At(ConfigHeight);
        boardFiles.write(name, [&](std::ostream& out) { Picture::snapshot(pictureType, width, height, out); });
        jReply["file.name"] = name;
        break;
    }
    case CameraInputInfo:
        jReply["count"] = InputCount;
        jReply["index"] = input;
        break;
    case CameraInputSwitch: {
        const int index = intOf(jRequest, "index");
        if (index < 0 || index >= InputCount) {
            throw Refusal("input " + std::to_string(index) + " out of range");
        }
        input = index;
        // Loading the input's driver resets width, height, frame rate, Bayer pattern and the
        // resolution limit to that driver's values.
        driverLoad(InputDrivers[index]);
        jReply["input.type"] = 0;
        jReply["driver.file"] = InputDrivers[index];
        break;
    }
    case CameraPreview:
        jReply["preview"] = boolOf(jRequest, "preview");
        break;
    default:
        throw Refusal("unknown command " + std::to_string(id));
    }
    return jReply;
}

Json::Value Board::cli(int id)
{
    Json::Value jReply(Json::objectValue);
    if (id == CliControlListGet) {
        Json::Value jControls(Json::arrayValue);
        // A fixed list, independent of the ids dispatch accepts.
        for (const char* name : {"camera", "cli", "dewarp", "engine", "file system", "image", "misc", "sensor"}) {
            jControls.append(name);
        }
        jReply["controls"] = jControls;
        return jReply;
    }
    Json::Value jVersions(Json::arrayValue);
    const char* const versions[][3] = {
        {"Tuning Server (simulated)", "1.0.0", "2026-01-01 00:00:00"},
        {"ISP Engine (simulated)", "1.0.0", "2026-01-01 00:00:00"},
    };
    for (const auto& version : versions) {
        Json::Value jVersion;
        jVersion["name"] = version[0];
        jVersion["number"] = version[1];
        jVersion["date"] = version[2];
        jVersions.append(jVersion);
    }
    jReply["versions"] = jVersions;
    return jReply;
}

Json::Value Board::fileSystem(int id, const Json::Value& jRequest)
{
    Json::Value jReply(Json::objectValue);
    try {
        if (id == FileSystemList) {
            // Both members are optional; when absent they are passed to list as empty strings, and
            // when present they must be text.
            const std::string folder = jRequest.isMember("path") ? textOf(jRequest, "path") : std::string();
            const std::string extension =
                jRequest.isMember("file.extension") ? textOf(jRequest, "file.extension") : std::string();
            Json::Value jList(Json::arrayValue);
            for (const std::string& name : boardFiles.list(folder, extension)) {
                jList.append(name);
            }
            jReply["file.list"] = jList;
        } else {
            boardFiles.remove(textOf(jRequest, "path"));
        }
    } catch (const std::invalid_argument& e) {
        throw Refusal(std::string("\"path\": ") + e.what());
    }
    return jReply;
}

Json::Value Board::image(const Json::Value& jRequest)
{
    const std::string name = fileNameOf(jRequest, "file.name", boardFiles);
    // "is.lsb" is optional, but when present it must be true or false.
    const bool isLsb = jRequest.isMember("is.lsb") && boolOf(jRequest, "is.lsb");
    if (!boardFiles.exists(name)) {
        throw Refusal("image not found: " + name);
    }
    // pgmHeader yields nothing for data that is not a binary PGM header, and that gives the
    // refusal below.
    const auto header = Picture::pgmHeader(boardFiles.read(name, ImageHeaderMax));
    if (!header) {
        throw Refusal("not a binary PGM image: " + name);
    }

    int32_t type = 17;  // RAW16
    uint32_t bytesPerSample = 2;
    // The format follows the header's largest value: 255 gives RAW8 with 1 byte per sample, 1023
    // gives RAW10, 4095 gives RAW12, and 65535 gives RAW16, all three with 2 bytes.
    if (header->maxValue <= 255) {
        type = 16;  // RAW8
        bytesPerSample = 1;
    } else if (header->maxValue <= 1023) {
        type = 18;  // RAW10
    } else if (header->maxValue <= 4095) {
        type = 19;  // RAW12
    }
    // Bayer layouts in the order of the sensor's patterns BGGR, GBRG, GRBG, RGGB.
    const int32_t layouts[] = {20, 19, 18, 17};
    const int32_t pattern = sensorConfig.i32At(ConfigBayerPattern);
    // Pattern 3, the default, maps to layout 17, and pattern 0 maps to 20. A pattern outside 0 to
    // 3 falls back to 17.
    const int32_t layout = pattern >= 0 && pattern < 4 ? layouts[pattern] : 17;

    // The product is formed in 64 bits and then stored as 32 bits. For example 640 × 360 at 2
    // bytes gives 460800.
    const uint64_t size = static_cast<uint64_t>(header->width) * header->height * bytesPerSample;
    Bytes metaData(MetaDataSize);
    metaData.i32(MetaType, type).i32(MetaLayout, layout);
    metaData.u64(MetaTimeStamp, static_cast<uint64_t>(microsecondsNow()));
    metaData.u32(MetaBufAddress, BufferAddress).u32(MetaBufSize, static_cast<uint32_t>(size));
    metaData.i32(MetaBufWidth, static_cast<int32_t>(header->width));
    metaData.i32(MetaBufHeight, static_cast<int32_t>(header->height));
    metaData.i32(MetaBufFormat, type);
    metaData.u64(MetaRawData, BufferAddress).u32(MetaRawBaseAddress, BufferAddress);
    metaData.u32(MetaRawWidthPixel, header->width).u32(MetaRawWidthBytes, header->width * bytesPerSample);
    // Align mode 1 marks LSB-aligned samples, 0 the other alignment.
    metaData.u32(MetaRawHeightPixel, header->height).u8(MetaRawAlignMode, isLsb ? 1 : 0);

    Json::Value jReply(Json::objectValue);
    jReply["metadata"] = metaData.base64();
    return jReply;
}

Bytes Board::sensorConfigNow()
{
    const int aeBase = 4000100;
    bool isAeOn = false;
    for (int generation = 0; generation < 2; ++generation) {
        // AE counts as on when either generation 0 or 1 of the AE module has a stored "enable"
        // slot whose "enable" is true, as an enable Set stores it.
        const auto moduleSlots = slots.find({aeBase, generation});
        if (moduleSlots != slots.end()) {
            const auto enable = moduleSlots->second.find("enable");
            isAeOn = isAeOn || (enable != moduleSlots->second.end() && enable->second["enable"].asBool());
        }
    }
    if (!isAeOn) {
        // With AE off the stored configuration is answered unchanged, and exposureTick does not
        // advance.
        return sensorConfig;
    }
    // The scene's light drifts slowly; AE answers with more integration
    // time first and with gain once the time is long.
    ++exposureTick;
    // darkness runs from 0 to 1 with a period of about 38 reads (2π × 6). The stored configuration
    // is never changed; each read derives a new copy.
    const double darkness = 0.5 + 0.5 * std::sin(static_cast<double>(exposureTick) / 6.0);
    Bytes config = sensorConfig;
    const float gain = sensorConfig.f32At(ConfigLong);
    const float integrationTime = sensorConfig.f32At(ConfigLong + 4);
    // Only the long exposure varies. The gain factor 1 + 3 × max(0, d − 0.5) rises only above 0.5,
    // up to 2.5, while the time factor 1 + 2 × min(d, 0.5) saturates at 2. At d = 0.25: gain × 1,
    // time × 1.5; at d = 1: gain × 2.5, time × 2.
    config.f32(ConfigLong, gain * static_cast<float>(1.0 + 3.0 * std::max(0.0, darkness - 0.5)));
    config.f32(ConfigLong + 4, integrationTime * static_cast<float>(1.0 + 2.0 * std::min(darkness, 0.5)));
    return config;
}

Json::Value Board::sensor(int id, const Json::Value& jRequest)
{
    Json::Value jReply(Json::objectValue);
    switch (id) {
    case SensorConfigGet:
        jReply["config"] = sensorConfigNow().base64();
        break;
    case SensorConfigSet: {
        const Bytes config = Bytes::fromBase64(textOf(jRequest, "config"));
        if (config.size() != ConfigSize) {
            throw Refusal("\"config\" must be " + std::to_string(ConfigSize) + " bytes, not " +
                          std::to_string(config.size()));
        }
        const uint32_t width = config.u32At(ConfigWidth);
        const uint32_t height = config.u32At(ConfigHeight);
        // The bound is the loaded driver's resolution, which is why capture can use the configured
        // size as it is.
        if (width == 0 || height == 0 || width > sensorSizeMax.first || height > sensorSizeMax.second) {
            throw Refusal("unsupported resolution " + std::to_string(width) + "x" + std::to_string(height) +
                          ": the sensor's largest is " + std::to_string(sensorSizeMax.first) + "x" +
                          std::to_string(sensorSizeMax.second));
        }
        // The whole record replaces the stored one, including frame rate, Bayer pattern and
        // exposures, which are not checked here.
        sensorConfig = config;
        break;
    }
    case SensorDriverChange: {
        const std::string name = fileNameOf(jRequest, "driver.file", boardFiles);
        if (!boardFiles.exists(name)) {
            throw Refusal("driver file not found: " + name);
        }
        // Unlike CameraInputSwitch, this leaves the input index as it was.
        driverLoad(name);
        break;
    }
    case SensorRegisterDumpToFile: {
        const std::string name = fileNameOf(jRequest, "file.name", boardFiles);
        boardFiles.write(name, sensorRegisterDump());
        jReply["file.name"] = name;
        break;
    }
    case SensorRegisterGet: {
        const auto it = sensorRegisters.find(unsignedOf(jRequest, "address"));
        jReply["value"] = it == sensorRegisters.end() ? 0u : it->second;
        break;
    }
    case SensorRegisterSet: {
        const uint32_t address = unsignedOf(jRequest, "address");
        // Any unsigned address creates or overwrites an entry, which then also appears in register
        // dumps.
        sensorRegisters[address] = unsignedOf(jRequest, "value");
        break;
    }
    case SensorStatusGet:
        jReply["status"] = sensorStatus().base64();
        break;
    default:
        throw Refusal("unknown command " + std::to_string(id));
    }
    return jReply;
}

Json::Value Board::reg(int id, const Json::Value& jRequest)
{
    Json::Value jReply(Json::objectValue);
    switch (id) {
    case RegConfigGet:
        jReply["value"] = ispRegisters.get(unsignedOf(jRequest, "address"));
        break;
    case RegConfigSet: {
        const uint32_t address = unsignedOf(jRequest, "address");
        ispRegisters.set(address, unsignedOf(jRequest, "value"));
        break;
    }
    default:
        // The status command answers one module's registers when "module.id" is given, and the
        // module list otherwise.
        if (jRequest.isMember("module.id")) {
            const int moduleId = intOf(jRequest, "module.id");
            const auto registers = ispRegisters.registers(moduleId);
            if (!registers) {
                throw Refusal("unknown register module " + std::to_string(moduleId));
            }
            jReply["registers"] = *registers;
        } else {
            jReply["name"] = ispRegisters.moduleList();
        }
        break;
    }
    return jReply;
}

Json::Value Board::module(const ModuleTable::Module& module, int id, const Json::Value& jRequest)
{
    int generation = 0;
    // Only modules with generations require "generation". For example the 2D noise reduction has
    // two, so it accepts 0 or 1 and refuses 2.
    if (module.generations > 0) {
        generation = intOf(jRequest, "generation");
        if (generation < 0 || generation >= module.generations) {
            throw Refusal("generation " + std::to_string(generation) + " out of range");
        }
    }
    // An id missing from commands throws std::out_of_range, which handle reports as an error
    // reply.
    const ModuleTable::Command& command = module.commands.at(id);
    // Slots are kept per base and generation, so a Set on generation 1 never shows on generation
    // 0. operator[] creates an empty slot map on first use, even for a Get.
    auto& moduleSlots = slots[{module.base, generation}];

    Json::Value jReply(Json::objectValue);
    switch (command.action) {
    case ModuleTable::Action::Get: {
        // The order matters. The generation's default fields come first, then the stored slot
        // overrides them key by key, and refine runs last, so auto values such as the 2D noise
        // reduction's replace what a client stored.
        if (const auto* fields = ModuleTable::fields(command.fields, generation)) {
            for (const Field& field : *fields) {
                jReply[field.key] = field.value;
            }
        }
        const auto stored = moduleSlots.find(command.slot);
        if (stored != moduleSlots.end()) {
            for (const auto& key : stored->second.getMemberNames()) {
                jReply[key] = stored->second[key];
            }
        }
        if (command.refine) {
            command.refine(jReply, generation, moduleSlots);
        }
        break;
    }
    case ModuleTable::Action::Set: {
        const auto byGeneration = module.slotFields.find(command.slot);
        if (byGeneration != module.slotFields.end()) {
            if (const auto* fields = ModuleTable::fields(byGeneration->second, generation)) {
                for (const Field& field : *fields) {
                    // Only record fields are checked. A read-only record may be left out, but any
                    // record that is sent must decode to exactly its size; a 31-byte 2D noise
                    // reduction "config" is refused.
                    if (field.recordSize == 0 || (field.isReadOnly && !jRequest.isMember(field.key))) {
                        continue;
                    }
                    const size_t size = Bytes::fromBase64(textOf(jRequest, field.key.c_str())).size();
                    if (size != field.recordSize) {
                        throw Refusal("\"" + field.key + "\" must be " + std::to_string(field.recordSize) +
                                      " bytes, not " + std::to_string(size));
                    }
                }
            }
        }
        // Values merge into the slot key by key, so keys from earlier Sets remain. Routing keys
        // are skipped, but undeclared keys are stored and later echoed by Get.
        Json::Value& jStored = moduleSlots[command.slot];
        for (const auto& key : jRequest.getMemberNames()) {
            if (key != "function" && key != "id" && key != "generation") {
                jStored[key] = jRequest[key];
            }
        }
        break;
    }
    case ModuleTable::Action::Reset:
        // Only the "config" and "table" slots are cleared, so Get falls back to the defaults for
        // those while an "enable" slot survives.
        moduleSlots.erase("config");
        moduleSlots.erase("table");
        break;
    case ModuleTable::Action::Acknowledge:
        break;
    }
    return jReply;
}

void Board::driverLoad(const std::string& name)
{
    // "key=value" lines; what a driver does not say stays as it was.
    std::istringstream lines(boardFiles.read(name, DriverSizeMax));
    std::string line;
    uint32_t width = sensorConfig.u32At(ConfigWidth);
    uint32_t height = sensorConfig.u32At(ConfigHeight);
    int32_t framesPerSecond = sensorConfig.i32At(ConfigFramesPerSecond);
    int32_t bayerPattern = sensorConfig.i32At(ConfigBayerPattern);
    while (std::getline(lines, line)) {
        const auto equal = line.find('=');
        if (line.empty() || line[0] == '#' || equal == std::string::npos) {
            continue;
        }
        // The key must match exactly, so "width =1920" has the key "width " and is ignored.
        const std::string key = line.substr(0, equal);
        unsigned long value = 0;
        try {
            // stoul skips leading spaces and stops at the first non-digit, so "fps=30 Hz" gives
            // 30. Text with no number is skipped.
            value = std::stoul(line.substr(equal + 1));
        } catch (const std::exception&) {
            continue;
        }
        // Out-of-range values are ignored and keep the earlier value. For example width=9000 keeps
        // the previous width, while fps=0 or bayer=4 change nothing.
        if (key == "width" && value <= ResolutionMax) {
            width = static_cast<uint32_t>(value);
        } else if (key == "height" && value <= ResolutionMax) {
            height = static_cast<uint32_t>(value);
        } else if (key == "fps" && value > 0 && value <= 1000) {
            framesPerSecond = static_cast<int32_t>(value);
        } else if (key == "bayer" && value < 4) {
            bayerPattern = static_cast<int32_t>(value);
        }
    }
    // width=0 passes the range test above and is refused here. The refusal comes before any write,
    // so the configuration stays as it was.
    if (width == 0 || height == 0) {
        throw Refusal("driver " + name + " has an unsupported resolution");
    }
    sensorConfig.u32(ConfigWidth, width).u32(ConfigHeight, height);
    sensorConfig.i32(ConfigFramesPerSecond, framesPerSecond).i32(ConfigBayerPattern, bayerPattern);
    // The resolution limit becomes the driver's full size, and the current resolution is reset to
    // it.
    sensorSizeMax = {width, height};
    const std::string file = t_common::FileSystem::filenameGetFromPath(name);
    const auto dot = file.find_last_of('.');
    // Only the last extension is removed: "sim-sensor-720p.drv" gives "sim-sensor-720p".
    driverName = dot == std::string::npos ? file : file.substr(0, dot);
}

Bytes Board::sensorStatus() const
{
    Bytes status(StatusSize);
    // The driver name is written into a 30-byte field. Only the name and the resolution vary; the
    // gain and time values are fixed.
    status.text(StatusDriverName, StatusDriverNameWidth, driverName);
    status.u8(StatusConnected, 1);
    status.f32(StatusGain, 16.0f).f32(StatusGain + 4, 1.0f).f32(StatusGain + 8, 0.0625f);
    status.f32(StatusIntegrationTime, 0.033f).f32(StatusIntegrationTime + 4, 0.00001f);
    status.f32(StatusIntegrationTime + 8, 0.00001f);
    status.i32(StatusResolutionIndex, 0);
    status.u32(StatusHeight, sensorConfig.u32At(ConfigHeight)).u32(StatusWidth, sensorConfig.u32At(ConfigWidth));
    return status;
}

std::string Board::sensorRegisterDump() const
{
    std::string dump;
    char line[32];
    for (const auto& reg : sensorRegisters) {
        // Each line is "0x" and at least four upper-case hex digits, then the value the same way.
        // Values above 0xFFFF print more digits, still within the 32-byte buffer.
        std::snprintf(line, sizeof line, "0x%04X 0x%04X\n", reg.first, reg.second);
        dump += line;
    }
    return dump;
}

std::string Board::calibrationXml(const std::string& time) const
{
    std::ostringstream xml;
    // time has either passed isNameSafe or comes from the clock format, so it holds only letters,
    // digits, '-' and '_'.
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<calibration>\n"
        << "  <header>\n"
        << "    <date>" << time << "</date>\n"
        << "    <creator>lumidesk-board-sim</creator>\n"
        << "    <sensor>" << driverName << "</sensor>\n"
        << "    <resolution width=\"" << sensorConfig.u32At(ConfigWidth) << "\" height=\""
        << sensorConfig.u32At(ConfigHeight) << "\"/>\n"
        << "  </header>\n"
        << "  <black_level red=\"64\" green_r=\"64\" green_b=\"64\" blue=\"64\"/>\n"
        << "  <white_balance red=\"1.50\" green=\"1.00\" blue=\"1.25\"/>\n"
        << "</calibration>\n";
    return xml.str();
}

}  // namespace board_sim
