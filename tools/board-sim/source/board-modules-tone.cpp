#include "board-modules-nr2d.h"

#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <cmath>
#include <cstdint>

namespace board_sim {

namespace {

// The exposure that the auto algorithms of these modules report.
std::vector<Field> exposure(double gain, double integrationTime)
{
    return {real("gain", gain), real("integration.time", integrationTime)};
}

// The commands after configGet of the modules with an auto algorithm:
// configuration, on/off, reset, the status with the exposure it works with,
// and its table.
void autoCommands(ModuleTable::Module& module, double gain, double integrationTime)
{
    module.configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, exposure(gain, integrationTime))
        .tableGet(7)
        .tableSet(8);
}

// Output level of a gamma curve at `input` of `inputMax`, on 0 to 1023.
uint32_t gammaLevel(double input, double inputMax, double gamma)
{
    return static_cast<uint32_t>(std::lround(1023.0 * std::pow(input / inputMax, 1.0 / gamma)));
}

// Gamma: generation 1 a 17-point curve of gamma 2.2, generation 2 three
// 64-point curves of gamma 2.2, each in a 2376-byte union.
Bytes gammaUnion(int generation)
{
    Bytes bytes(2376);
    if (generation == 0) {
        bytes.f64(0, 2.2).i32(8, 1).i32(16, 0);
        for (uint32_t i = 0; i < 17; ++i) {
            bytes.u32(20 + 4 * i, gammaLevel(i, 16, 2.2));
        }
        return bytes;
    }
    for (uint32_t channel = 0; channel < 3; ++channel) {
        const size_t curve = 792 * channel;
        bytes.f64(curve, 2.2).i32(curve + 8, 1).i32(curve + 16, 0);
        for (uint32_t i = 0; i < 64; ++i) {
            bytes.u32(curve + 20 + 4 * i, i < 63 ? 6 : 0);
            bytes.u32(curve + 276 + 4 * i, 64 * i);
            bytes.u32(curve + 532 + 4 * i, gammaLevel(64.0 * i, 4095, 2.2));
        }
    }
    return bytes;
}

// HDR: one 376-byte union per generation, with a long/short ratio of 16.
Bytes hdrUnion(int generation)
{
    Bytes bytes(376);
    switch (generation) {
    case 0:
        bytes.f32(0, 16.0f).i32(4, 2);
        break;
    case 1:
        bytes.i32(0, 0);
        bytes.f32(8, 16.0f).i32(12, 2).f64(16, 0.6).f64(24, 0.9);
        bytes.f32(32, 16.0f).i32(36, 4).f64(40, 0.5).f64(48, 0.9);
        break;
    case 2:
        // Stitching, black levels of 64, 16 and 4, the pre-filter on with a
        // rising noise curve, and deghosting on for the long-short pair.
        bytes.u32(4, 1).u8(8, 1).f32(12, 16.0f).f32(16, 16.0f).f32(52, 4.0f).f32(56, 4.0f);
        for (size_t pair = 0; pair < 4; ++pair) {
            bytes.f32(20 + 8 * pair, 0.1f + 0.2f * float(pair)).f32(24 + 8 * pair, 0.3f + 0.2f * float(pair));
        }
        bytes.u32(60, 64).u32(64, 128).u32(68, 64);
        for (size_t channel = 0; channel < 4; ++channel) {
            bytes.u32(72 + 4 * channel, 64).u32(88 + 4 * channel, 16).u32(104 + 4 * channel, 4);
        }
        bytes.u8(120, 1).f32(124, 1.0f).f32(128, 0.25f).f32(132, 8.0f).f32(136, 16.0f).f32(140, 64.0f);
        bytes.f32(144, 4.0f).f32(148, 6.0f);
        for (uint32_t i = 0; i < 17; ++i) {
            bytes.u32(152 + 4 * i, 64 * i + 16);
        }
        bytes.u8(220, 1).u32(224, 512).u32(228, 256).u32(232, 256).u32(236, 4000).u32(240, 128);
        for (size_t channel = 0; channel < 4; ++channel) {
            bytes.u32(244 + 4 * channel, 64).u32(260 + 4 * channel, 512).u32(276 + 4 * channel, 64);
            bytes.u32(292 + 4 * channel, 512).u32(308 + 4 * channel, 16).u32(324 + 4 * channel, 128);
            bytes.u32(340 + 4 * channel, 16).u32(356 + 4 * channel, 128);
        }
        break;
    default:
        // Black levels of 64, unit digital gains, linear stitching on the
        // long frame and six transition ranges.
        for (size_t i = 0; i < 4; ++i) {
            bytes.u32(4 + 4 * i, 64);
        }
        for (size_t i = 0; i < 16; ++i) {
            bytes.f32(24 + 4 * i, 1.0f);
        }
        bytes.u32(88, 64).u32(92, 128).u32(96, 64).u32(100, 1).u8(104, 1).f32(108, 16.0f).f32(112, 16.0f);
        for (size_t pair = 0; pair < 6; ++pair) {
            bytes.f32(116 + 8 * pair, 0.1f * float(pair)).f32(120 + 8 * pair, 0.1f * float(pair) + 0.3f);
        }
        bytes.f32(164, 4.0f).f32(168, 4.0f);
        break;
    }
    return bytes;
}

// WDR generation 1: a 33-point curve rising to 4095.
Bytes wdrCurve()
{
    Bytes bytes(100);
    for (uint32_t i = 0; i < 33; ++i) {
        bytes.u16(2 * i, static_cast<uint16_t>(std::lround(4095.0 * std::sqrt(i / 32.0))));
        bytes.u8(66 + i, i == 0 ? 0 : 4);
    }
    return bytes;
}

// The edge-enhancement parameters: on, strength 100, YUV input.
Bytes eeRecord()
{
    Bytes bytes(16);
    bytes.u8(0, 1).u8(1, 100).u16(2, 2000).u16(4, 2000).u16(6, 500).u16(8, 1000).u8(10, 16).i32(12, 2);
    return bytes;
}

}  // namespace

// The ISP modules for tone (digital gain, gamma, HDR, WDR), the Bayer stages
// (demosaic, DPCC, DPF, green equilibration), noise reduction and sharpening
// (2D and 3D noise reduction, edge enhancement, filter), and dehaze. Records
// start with plausible contents; the modules with an auto algorithm report
// the exposure it works with.
void boardModulesToneAdd(ModuleTable& table)
{
    // Demosaic (40013): 124-byte union, generations 1 and 2.
    table.module(4001300, 2)
        .configGet(1, {record("config", Bytes(124).u8(0, 4))})
        .configGet(1, {record("config", demosaic2Config())}, 1)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5);

    // Digital gain (40014): the gain factor as an 8-byte record.
    table.module(4001400).configGet(1, {record("config", Bytes(8).f64(0, 1.0))}).configSet(2).enableGet(3).enableSet(4);

    // 2D noise reduction (40015): 32-byte union, generations 1 and 5.
    ModuleTable::Module& dnr2 = table.module(4001500, 2);
    dnr2.configGet(1, {record("config", Bytes(32).i32(4, 1).i32(8, 50).i32(12, 50).f64(16, 1.0))}, 0)
        .configGet(1, {record("config", Bytes(32).i32(4, 1).i32(8, 10).i32(12, 20).f64(16, 0.5).f64(24, 1.0))}, 1);
    autoCommands(dnr2, 2.0, 0.02);
    boardModulesNr2dAdd(dnr2);

    // 3D noise reduction (40016): 64-byte union, generations 1, 3 and 3.2.
    ModuleTable::Module& dnr3 = table.module(4001600, 3);
    // Its records, commands and tables: board-modules-noise3d.cpp.
    boardModulesNoise3dAdd(dnr3);

    // Defect pixel cluster correction (40017): parameter set 1.
    table.module(4001700).configGet(1, {record("config", Bytes(4).u32(0, 1))}).configSet(2).enableGet(3).enableSet(4);

    // Denoising prefilter (40018): seven named keys.
    table.module(4001800)
        .configGet(1, {boolean("adaptive"), real("div", 64.0), real("gradient", 0.25), real("min", 16.0),
                       real("offset", 8.0), integer("sigma.green", 4), integer("sigma.red.blue", 6)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Edge enhancement (40019): "auto" beside a 16-byte record.
    ModuleTable::Module& ee = table.module(4001900);
    ee.configGet(1, {boolean("auto", true), record("config", eeRecord())});
    autoCommands(ee, 1.5, 0.01);

    // Filter (40020): five named keys.
    ModuleTable::Module& filter = table.module(4002000);
    filter.configGet(1, {boolean("auto", true), integer("denoise", 3), integer("sharpen", 5), integer("chrV", 1),
                         integer("chrH", 2)});
    autoCommands(filter, 1.5, 0.01);
    boardModulesSharpenAdd(filter);

    // Gamma (40021): 2376-byte union, generations 1 and 2.
    table.module(4002100, 2)
        .configGet(1, {record("config", gammaUnion(0))}, 0)
        .configGet(1, {record("config", gammaUnion(1))}, 1)
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Green equilibration (40022): one strength.
    table.module(4002200).configGet(1, {record("config", Bytes(4).i32(0, 16))}).configSet(2).enableGet(3).enableSet(4);

    // HDR stitching (40023): 376-byte union, generations 1, 1.2, 2 and 2 lite.
    // The status reply names no key of its own.
    ModuleTable::Module& hdr = table.module(4002300, 4);
    for (int generation = 0; generation < 4; ++generation) {
        hdr.configGet(1, {record("config", hdrUnion(generation))}, generation);
    }
    hdr.configSet(2).enableGet(3).enableSet(4).reset(5).statusGet(6, {});

    // WDR (40031): generations 1 to 5, each with keys of its own.
    ModuleTable::Module& wdr = table.module(4003100, 5);
    wdr.configGet(1, {record("curve", wdrCurve())}, 0)
        .configGet(1, {real("strength")}, 1)
        .configGet(1,
                   {boolean("auto"), integer("auto.level", 1), integer("gain.max", 8), integer("strength", 50),
                    integer("strength.global", 30), record("config", 100)},
                   2)
        .configGet(1,
                   {boolean("auto"), integer("auto.level", 1), integer("strength", 50), integer("strength.high", 60),
                    integer("strength.low", 40), integer("strength.global", 30), integer("contrast", 0),
                    integer("flat.strength", 8), integer("flat.threshold", 4)},
                   3)
        .configGet(1,
                   {boolean("auto"),
                    integer("auto.level", 1),
                    boolean("flat"),
                    boolean("globalCureveMode"),
                    integer("strength", 128),
                    integer("strength.high", 128),
                    integer("strength.low", 256),
                    integer("contrast", 0),
                    integer("flat.level", 8),
                    integer("entropy.slope", 200),
                    integer("entropy.base", 700),
                    integer("flat.globalLevel", 8),
                    integer("fixedWeight", 0),
                    integer("gain.max", 1024),
                    integer("gain.min", 64),
                    real("degamma", 1.0),
                    real("diff.high", 1.0),
                    real("diff.low", 0.0),
                    real("weight.log", 0.5),
                    real("sat.range", 0.1),
                    real("sat.threshold_upGain", 0.9),
                    real("sat.threshold_downGain")},
                   4);
    autoCommands(wdr, 1.0, 0.033);

    // Dehaze (function 70001 of the miscellaneous ones): on/off only.
    table.module(7000100).enableGet(1).enableSet(2);
}

}  // namespace board_sim
