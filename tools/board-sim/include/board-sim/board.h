#pragma once

#include "board-sim/board-files.h"
#include "board-sim/bytes.h"
#include "board-sim/module-table.h"
#include "board-sim/register-map.h"

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace board_sim {

// The simulated board behind the tuning server: it carries out one request
// of the tuning protocol at a time and keeps the state a real board keeps
// (sensor, inputs, calibration, registers, files, module settings).
//
// Every reply holds "error" (0 on success, 1 on failure) and "message"
// (empty on success, the reason on failure, or "REST SIMULATE ON" on a
// simulating board) and the command's result keys. A request that is not a
// JSON object with an integer "id", an unknown id and a bad parameter all
// give an error reply; nothing raises.
class Board {
public:
    explicit Board(const std::filesystem::path& root, bool isSimulate = false);

    // One request document (its JSON text).
    Json::Value handle(const std::string& body);
    Json::Value handle(const Json::Value& jRequest);

    const BoardFiles& files() const { return boardFiles; }

    // The simulated ISP's resolution (the sensor's current one).
    std::pair<uint32_t, uint32_t> resolution() const;
    // The largest resolution of the sensor: the one its driver gives. The
    // sensor's configuration stays within it, and so do snapshots.
    std::pair<uint32_t, uint32_t> sensorSize() const;

private:
    Json::Value dispatch(int id, const Json::Value& jRequest);

    Json::Value camera(int id, const Json::Value& jRequest);
    Json::Value cli(int id);
    Json::Value fileSystem(int id, const Json::Value& jRequest);
    Json::Value image(const Json::Value& jRequest);
    Json::Value sensor(int id, const Json::Value& jRequest);
    Json::Value reg(int id, const Json::Value& jRequest);
    Json::Value module(const ModuleTable::Module& module, int id, const Json::Value& jRequest);

    void driverLoad(const std::string& name);
    Bytes sensorStatus() const;
    // The sensor's configuration as read now: while AE runs, its long
    // exposure follows the scene.
    Bytes sensorConfigNow();
    std::string sensorRegisterDump() const;
    std::string calibrationXml(const std::string& time) const;

    mutable std::mutex mutex;
    const bool isSimulate;
    BoardFiles boardFiles;
    const ModuleTable table;
    RegisterMap ispRegisters;
    std::map<uint32_t, uint32_t> sensorRegisters;

    // (module base, generation) -> slot -> stored keys
    std::map<std::pair<int, int>, std::map<std::string, Json::Value>> slots;

    Bytes sensorConfig;
    std::pair<uint32_t, uint32_t> sensorSizeMax;
    uint64_t exposureTick = 0;
    std::string driverName;
    int input = 0;
};

}  // namespace board_sim
