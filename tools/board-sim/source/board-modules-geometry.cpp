#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <cstddef>
#include <cstdint>

namespace board_sim {

namespace {

// The dewarp configuration (712 bytes) as a board starts with it: a
// 1920 x 1080 frame and the lens model of its stock wide-angle lens in both
// lens maps, distortion correction on (type 8) and the fisheye split lines
// at 716.
Bytes dewarpConfig()
{
    static const double cameraMatrix[9] = {
        655.1607440459469, 0, 964.2059905362306, 0, 655.5240667686895, 532.0360131719291, 0, 0, 1,
    };
    static const double distortionCoeff[4] = {
        -0.022095698671518085, 0.0038543889520066955, -0.005906035597013287, 0.001900736217850351,
    };

    Bytes bytes(712);
    // params: input_res[0], output_res[0], boundary pixel, scale, split lines, type.
    bytes.u32(0, 1920).u32(4, 1080).u32(12, 1);
    bytes.u32(32, 1920).u32(36, 1080).u32(44, 1);
    bytes.u8(105, 128).u8(106, 128);
    bytes.u32(108, 4096).u32(112, 716).u32(116, 716).u32(120, 716).u32(124, 8);
    // distortionMap[0] at 264 and [1] at 488: index, camera matrix at +8,
    // perspective matrix (identity) at +80, coefficients at +152.
    for (uint32_t index = 0; index < 2; ++index) {
        const size_t map = 264 + 224 * index;
        bytes.u32(map, index);
        for (size_t i = 0; i < 9; ++i) {
            bytes.f64(map + 8 + 8 * i, cameraMatrix[i]);
            bytes.f64(map + 80 + 8 * i, i % 4 == 0 ? 1.0 : 0.0);
        }
        for (size_t i = 0; i < 4; ++i) {
            bytes.f64(map + 152 + 8 * i, distortionCoeff[i]);
        }
    }
    return bytes;
}

}  // namespace

void boardModulesGeometryAdd(ModuleTable& table)
{
    // Dewarp: the configuration record with the user map beside it.
    table.module(30000)
        .configGet(1, {record("config", dewarpConfig()), text("map")})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);
}

}  // namespace board_sim
