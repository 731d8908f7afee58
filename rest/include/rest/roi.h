#pragma once

#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// The regions of interest of the exposure measurement: up to 16 weighted
// windows.
class REST_API Roi : public Engine {
public:
    enum {
        Begin = Engine::Roi * Engine::Step,
        ConfigGet,
        ConfigSet,
        End,
    };

    struct RoiWindow {
        uint32_t xStart;
        uint32_t yStart;
        uint32_t width;
        uint32_t height;
        float weight;
    };

    // 324 bytes under "config"; all 16 windows travel, also those at and
    // behind `windowNum`.
    struct Config {
        uint32_t windowNum;
        RoiWindow roi[16];
    };

    Roi& configGet(Config& config);
    Roi& configSet(const Config& config);
};

static_assert(sizeof(Roi::RoiWindow) == 20, "window layout");
static_assert(offsetof(Roi::RoiWindow, yStart) == 4 && offsetof(Roi::RoiWindow, width) == 8 &&
                  offsetof(Roi::RoiWindow, height) == 12 && offsetof(Roi::RoiWindow, weight) == 16,
              "window layout");
static_assert(sizeof(Roi::Config) == 324 && offsetof(Roi::Config, roi) == 4, "region layout");

}  // namespace rest
