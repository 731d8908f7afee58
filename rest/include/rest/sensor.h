#pragma once

#include "rest/abstract.h"
#include "rest/bool.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace rest {

// The board's sensor service: configuration and status of the camera
// sensor, its driver, and its registers.
class REST_API Sensor : public Abstract {
public:
    enum {
        Begin = Abstract::Sensor * Abstract::Step,
        ConfigGet,
        ConfigSet,
        DriverChange,
        RegisterDumpToFile,
        RegisterGet,
        RegisterSet,
        StatusGet,
        End,
    };

    // 44 bytes under "config".
    struct Config {
        enum BayerPattern : int32_t {
            Bggr = 0,
            Gbrg = 1,
            Grbg = 2,
            Rggb = 3,
            Sum = 4,
        };

        struct Exposure {
            float gain;
            float integrationTime;
        };

        // Height first.
        struct Resolution {
            uint32_t height;
            uint32_t width;
        };

        BayerPattern bayerPattern;
        int32_t framesPerSecond;
        Bool isTestPattern;
        Exposure _long;
        Exposure _short;
        Exposure veryShort;
        Resolution resolution;
    };

    // 68 bytes under "status".
    struct Status {
        // Maximum first.
        struct Range {
            float max;
            float min;
            float step;
        };

        struct ResolutionCollection {
            int32_t index;
            Config::Resolution resolution;
        };

        // The driver's name; ends at the first NUL or after 30 bytes.
        char driverName[30];
        Bool isConnected;
        Range gain;
        Range integrationTime;
        ResolutionCollection resolutionCollection;
    };

    Sensor& configGet(Config& config);
    Sensor& configSet(const Config& config);
    // Loads another sensor driver file of the board (10 s).
    Sensor& driverChange(const std::string& driverFileName);
    Sensor& driverChange(const std::string& driverFileName, const std::function<void(const Json::Value&)>& fComplete);
    // The board dumps its sensor registers into a file named after the
    // file-name part of `path` ("dump_sensor_register.txt", written back into
    // `path`, when that part is empty), which is then downloaded into the
    // working directory.
    Sensor& registerDump2File(std::string& path);
    Sensor& registerGet(uint32_t address, uint32_t& value);
    Sensor& registerSet(uint32_t address, uint32_t value);
    Sensor& statusGet(Status& status);
};

static_assert(sizeof(Sensor::Config::Exposure) == 8 && sizeof(Sensor::Config::Resolution) == 8, "sensor layout");
static_assert(offsetof(Sensor::Config::Resolution, height) == 0 && offsetof(Sensor::Config::Resolution, width) == 4,
              "height first");
static_assert(sizeof(Sensor::Config) == 44, "sensor config layout");
static_assert(offsetof(Sensor::Config, bayerPattern) == 0 && offsetof(Sensor::Config, framesPerSecond) == 4 &&
                  offsetof(Sensor::Config, isTestPattern) == 8 && offsetof(Sensor::Config, _long) == 12 &&
                  offsetof(Sensor::Config, _short) == 20 && offsetof(Sensor::Config, veryShort) == 28 &&
                  offsetof(Sensor::Config, resolution) == 36,
              "sensor config layout");
static_assert(sizeof(Sensor::Status::Range) == 12 && sizeof(Sensor::Status::ResolutionCollection) == 12,
              "sensor status layout");
static_assert(sizeof(Sensor::Status) == 68, "sensor status layout");
static_assert(offsetof(Sensor::Status, isConnected) == 30 && offsetof(Sensor::Status, gain) == 32 &&
                  offsetof(Sensor::Status, integrationTime) == 44 &&
                  offsetof(Sensor::Status, resolutionCollection) == 56,
              "sensor status layout");
static_assert(offsetof(Sensor::Status::ResolutionCollection, resolution) == 4, "sensor status layout");

}  // namespace rest
