#include "board-sim/module-table.h"

namespace board_sim {

namespace {

enum RoiAt : size_t {
    RoiSize = 324,
    RoiWindowNum = 0,
    RoiWindows = 4,
    RoiWindowSize = 20,
};

// The AE windows of a 1920x1080 sensor: the centre weighted most, the
// lower third (the ground) and a band at the top (the sky) less; the rest
// of the 16 windows empty.
Bytes roiConfig()
{
    struct Window {
        uint32_t xStart, yStart, width, height;
        float weight;
    };
    const Window windows[] = {
        {640, 360, 640, 360, 60.0f},
        {0, 720, 1920, 360, 25.0f},
        {0, 0, 1920, 240, 10.0f},
        {160, 300, 320, 480, 5.0f},
    };
    Bytes config(RoiSize);
    config.u32(RoiWindowNum, sizeof windows / sizeof windows[0]);
    size_t at = RoiWindows;
    for (const Window& window : windows) {
        config.u32(at, window.xStart).u32(at + 4, window.yStart).u32(at + 8, window.width);
        config.u32(at + 12, window.height).f32(at + 16, window.weight);
        at += RoiWindowSize;
    }
    return config;
}

}  // namespace

void boardModulesAccessAdd(ModuleTable& table)
{
    table.module(4003200)
        .configGet(1, {record("config", roiConfig())})
        .configSet(2);
}

}  // namespace board_sim
