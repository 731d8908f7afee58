#include "board-sim/bytes.h"
#include "board-sim/module-table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace board_sim {

namespace {

Json::Value point(int x, int y)
{
    Json::Value jPoint(Json::objectValue);
    jPoint["x"] = x;
    jPoint["y"] = y;
    return jPoint;
}

const double Pi = 3.14159265358979323846;

// A slow wave for the simulated scene: tick t, period in ticks, phase.
double wave(uint64_t tick, double period, double phase = 0.0)
{
    return std::sin(2.0 * Pi * static_cast<double>(tick) / period + phase);
}

// `total` samples spread over `bins` bins as a bell around `centre` (in
// bins) with the given width.
std::vector<uint32_t> bell(size_t bins, double centre, double width, double total)
{
    std::vector<double> weights(bins);
    double sum = 0.0;
    for (size_t bin = 0; bin < bins; ++bin) {
        const double d = (static_cast<double>(bin) + 0.5 - centre) / width;
        weights[bin] = std::exp(-0.5 * d * d) + 1e-3;
        sum += weights[bin];
    }
    std::vector<uint32_t> counts(bins);
    for (size_t bin = 0; bin < bins; ++bin) {
        counts[bin] = static_cast<uint32_t>(std::lround(total * weights[bin] / sum));
    }
    return counts;
}

void histogramPut(Bytes& bytes, size_t offset, const std::vector<uint32_t>& counts)
{
    for (size_t bin = 0; bin < counts.size(); ++bin) {
        bytes.u32(offset + 4 * bin, counts[bin]);
    }
}

uint8_t level(double value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Auto exposure.

enum AeAt : size_t {
    AeConfigSize = 36,
    AeStatusSize = 1536,
    AeHistogram16 = 0,
    AeHistogram32 = 64,
    AeHistogram256 = 192,
    AeHdrData = 1216,
    AeHdrGreen = 1292,
    AeHdrBlue = 1356,
    AeHdrRed = 1420,
    AeLuminance = 1484,
    AeObjectRegion = 1509,
    AeZones = 25,
};

// A tuned AE: fixed ROI, set point 60 within 7.5, moderate damping, flicker
// avoidance for 50 Hz mains (the same for both generations).
Bytes aeConfig()
{
    Bytes config(AeConfigSize);
    config.i32(4, 1).f32(8, 0.3f).f32(12, 0.5f).f32(16, 60.0f).f32(20, 7.5f).i32(24, 1);
    return config;
}

// A scene whose brightness drifts and in which a bright object wanders
// through the zones: every status differs from the one before.
ModuleTable::Refine aeStatus()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int generation) mutable {
        ++tick;
        const double mean = 110.0 + 45.0 * wave(tick, 23.0);
        const double pixels = 1920.0 * 1080.0 / 16.0;
        Bytes status(AeStatusSize);
        histogramPut(status, AeHistogram16, bell(16, mean / 16.0, 2.5, pixels));
        if (generation >= 1) {
            histogramPut(status, AeHistogram32, bell(32, mean / 8.0, 5.0, pixels));
            histogramPut(status, AeHistogram256, bell(256, mean, 40.0, pixels));
            histogramPut(status, AeHdrGreen, bell(16, mean / 16.0 + 0.5, 2.5, pixels / 2.0));
            histogramPut(status, AeHdrBlue, bell(16, mean / 16.0 - 1.0, 2.0, pixels / 4.0));
            histogramPut(status, AeHdrRed, bell(16, mean / 16.0 - 0.5, 2.2, pixels / 4.0));
        }

        // Top rows brighter (sky), and the object in one column of the middle row.
        const size_t objectColumn = static_cast<size_t>(tick % 5);
        for (size_t zone = 0; zone < AeZones; ++zone) {
            const size_t row = zone / 5;
            const size_t column = zone % 5;
            double value = mean + 30.0 - 12.5 * static_cast<double>(row);
            if (row == 2 && column == objectColumn) {
                value += 60.0;
            }
            status.u8(AeLuminance + zone, level(value));
            status.u8(AeObjectRegion + zone, row >= 1 && row <= 3 && column >= 1 && column <= 3 ? 1 : 0);
            if (generation >= 1) {
                // Long, short and very short exposure of each zone.
                for (size_t exposure = 0; exposure < 3; ++exposure) {
                    const double scale = static_cast<double>(1 << (2 * exposure));
                    status.u8(AeHdrData + exposure * AeZones + zone, level(value / scale));
                }
            }
        }
        jReply["status"] = status.base64();
    };
}

// Auto HDR: manual mode with the set points of a typical scene, the
// exposure ratio between 1 and 16.
Bytes ahdrConfig()
{
    Bytes config(72);
    config.f64(8, 64.0).f64(16, 32.0).f64(24, 0.8).f64(32, 0.5).f64(40, 128.0).u8(48, 10);
    config.f64(56, 16.0).f64(64, 1.0);
    return config;
}

// Auto video stabilisation.

const size_t AvsPointsMax = 50;

// The points of the damping function as the board derives them from the
// parameters the reply holds, or its own explicit points.
void avsDampingFunction(Json::Value& jReply, int)
{
    std::vector<double> x;
    std::vector<double> y;
    if (jReply["use.params"].asBool()) {
        const double acceleration = jReply["acceleration"].asDouble();
        const double baseGain = jReply["gain.base"].asDouble();
        const double fallOff = jReply["fall.off"].asDouble();
        const double theta = jReply["theta"].asDouble();
        const size_t count = std::clamp<size_t>(jReply["num.itp.points"].asUInt() & 0xFFFF, 2, AvsPointsMax);
        for (size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) / static_cast<double>(count - 1);
            x.push_back(at);
            y.push_back(baseGain * std::exp(-fallOff * at) * (1.0 - std::exp(-acceleration * at)) + theta * at);
        }
    } else {
        x = {0.0, 0.25, 0.5, 0.75, 1.0};
        y = {0.0, 0.4, 0.7, 0.9, 1.0};
    }
    Bytes xBytes(8 * AvsPointsMax);
    Bytes yBytes(8 * AvsPointsMax);
    for (size_t i = 0; i < x.size(); ++i) {
        xBytes.f64(8 * i, x[i]);
        yBytes.f64(8 * i, y[i]);
    }
    jReply["count"] = static_cast<int>(x.size());
    jReply["x"] = xBytes.base64();
    jReply["y"] = yBytes.base64();
}

// A shaking camera: the displacement of each frame and the offset the
// stabilisation applies.
ModuleTable::Refine avsStatus()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int) mutable {
        ++tick;
        jReply["displacement"] = point(static_cast<int>(std::lround(14.0 * wave(tick, 7.0))),
                                       static_cast<int>(std::lround(9.0 * wave(tick, 11.0, 1.0))));
        jReply["offset"] = point(static_cast<int>(std::lround(-12.0 * wave(tick, 7.0, 0.3))),
                                 static_cast<int>(std::lround(-8.0 * wave(tick, 11.0, 1.3))));
    };
}

// Auto white balance.

enum AwbAt : size_t {
    AwbConfigSize = 212,
    AwbProfileIndex = 0,
    AwbAuto = 4,
    AwbDamping = 5,
    AwbCount = 8,
    AwbProfilesName = 12,
    AwbProfileNameSize = 20,
    AwbProfilesMax = 10,
};

const char* const AwbProfiles[] = {"A", "D50", "D65", "D75", "F2", "F11", "TL84"};
const int32_t AwbProfilesCount = static_cast<int32_t>(sizeof AwbProfiles / sizeof AwbProfiles[0]);

// The board's own part of the configuration: its illumination profiles.
void awbProfilesPut(Bytes& config)
{
    config.i32(AwbCount, AwbProfilesCount);
    for (size_t i = 0; i < AwbProfilesMax; ++i) {
        const int index = static_cast<int>(i);
        config.text(AwbProfilesName + AwbProfileNameSize * i, AwbProfileNameSize,
                    index < AwbProfilesCount ? AwbProfiles[index] : "");
    }
}

Bytes awbConfig()
{
    Bytes config(AwbConfigSize);
    config.i32(AwbProfileIndex, 2).u8(AwbAuto, 1).u8(AwbDamping, 1);  // D65, auto, damped
    awbProfilesPut(config);
    return config;
}

// A client sends its choices (profile, auto, damping); the profiles are the
// board's, whatever the client sent in their place.
void awbConfigRefine(Json::Value& jReply, int)
{
    Bytes config = Bytes::fromBase64(jReply["config"].asString());
    if (config.size() != AwbConfigSize) {
        return;
    }
    const int32_t index = config.i32At(AwbProfileIndex);
    config.i32(AwbProfileIndex, std::clamp(index, 0, AwbProfilesCount - 1));
    awbProfilesPut(config);
    jReply["config"] = config.base64();
}

// The R/G projection limits as the light of the scene changes.
ModuleTable::Refine awbStatus()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int) mutable {
        ++tick;
        Bytes status(32);
        status.f64(0, 0.62 + 0.03 * wave(tick, 17.0));
        status.f64(8, 1.05 + 0.04 * wave(tick, 13.0, 0.5));
        status.f64(16, 0.92 + 0.02 * wave(tick, 19.0, 1.0));
        status.f64(24, 0.74 + 0.03 * wave(tick, 15.0, 2.0));
        jReply["status"] = status.base64();
    };
}

// White balance: identity matrix, no offsets, the calibration's gains.
Bytes wbConfig()
{
    Bytes config(60);
    for (size_t i = 0; i < 3; ++i) {
        config.f32(4 * (4 * i), 1.0f);
    }
    config.f32(44, 1.5f).f32(48, 1.0f).f32(52, 1.0f).f32(56, 1.25f);
    return config;
}

// Colour adjustment: an S curve on brightness, its inflection in the middle
// of the curve's 0..64.
Bytes caConfig()
{
    Bytes config(32);
    config.i32(0, 0).i32(4, 0).i32(8, 32).i32(12, 2).f64(16, 1.0).u8(24, 0);
    return config;
}

// Chromatic aberration: the coefficients the board applies drift with the
// focus of the lens.
ModuleTable::Refine cacStatus()
{
    return [tick = uint64_t{0}](Json::Value& jReply, int) mutable {
        ++tick;
        Bytes status(56);
        status.i32(0, static_cast<int32_t>(std::lround(6.0 * wave(tick, 29.0))));
        status.i32(4, static_cast<int32_t>(std::lround(4.0 * wave(tick, 31.0, 1.0))));
        const double drift = wave(tick, 9.0);
        status.f64(8, 0.75 + 0.125 * drift).f64(16, -0.375 + 0.0625 * drift).f64(24, 0.0625);   // blue
        status.f64(32, -0.5 - 0.125 * drift).f64(40, 0.25 - 0.0625 * drift).f64(48, -0.125);    // red
        jReply["status"] = status.base64();
    };
}

// Colour processing: full ranges, neutral settings.
Bytes cprocConfig()
{
    Bytes config(28);
    config.i32(0, 2).i32(4, 2).i32(8, 2).f32(12, 1.0f).u8(16, 0).f32(20, 1.0f).f32(24, 0.0f);
    return config;
}

// Dynamic contrast: a gentle S of two sections over the curve's 64 x 1024.
Bytes dciConfig()
{
    Bytes config(56);
    config.i32(0, 0).f32(4, 1.5f).f32(8, 1.5f).f32(12, 1.0f);
    config.f32(16, 1.0f).f32(20, 1.0f).f32(24, 0.0f).f32(28, 0.5f).f32(32, 0.8f);
    config.u16(38, 0).u16(40, 0).u16(42, 28).u16(44, 400).u16(46, 44).u16(48, 720);
    config.u16(50, 64).u16(52, 1023);
    return config;
}

// Image effects: grey scale over the full range.
Bytes ieConfig()
{
    Bytes config(20);
    config.i32(0, 1).i32(4, 2);
    return config;
}

// Lens shading: the sectors of a 1920 × 1080 picture and gains that rise
// from the centre towards the corners.
Bytes lscTables()
{
    Bytes tables(2376);
    const uint16_t xSizes[8] = {120, 120, 120, 120, 120, 120, 120, 120};
    const uint16_t ySizes[8] = {68, 68, 67, 67, 67, 67, 68, 68};
    for (size_t i = 0; i < 8; ++i) {
        tables.u16(2 * i, static_cast<uint16_t>(32768 / xSizes[i]));
        tables.u16(16 + 2 * i, static_cast<uint16_t>(32768 / ySizes[i]));
        tables.u16(32 + 2 * i, xSizes[i]);
        tables.u16(48 + 2 * i, ySizes[i]);
    }
    const double falloff[4] = {0.9, 0.8, 0.8, 0.85};  // R, GR, GB, B
    for (size_t table = 0; table < 4; ++table) {
        for (size_t row = 0; row < 17; ++row) {
            for (size_t column = 0; column < 17; ++column) {
                const double dy = static_cast<double>(row) - 8.0;
                const double dx = static_cast<double>(column) - 8.0;
                const double r2 = (dx * dx + dy * dy) / 128.0;
                tables.u16(64 + 578 * table + 2 * (17 * row + column),
                           static_cast<uint16_t>(std::lround(1024.0 * (1.0 + falloff[table] * r2))));
            }
        }
    }
    return tables;
}

// RGB-IR: both parts on, an IR-subtracting colour matrix, 1920 × 1080.
Bytes rgbirConfig()
{
    Bytes config(216);
    config.i32(0, 0).i32(4, 0).i32(8, 1).i32(12, 1).i32(16, 0);
    config.u8(20, 4).u8(21, 0);
    config.i32(24, 0).i32(28, 0).i32(32, 0).i32(36, 1);
    config.f64(40, 1.0).u32(48, 1023).u32(52, 4095);
    config.u16(56, 64).u16(58, 64).u16(60, 64).u16(62, 64);
    config.f64(64, 1.0).f64(72, 1.0).f64(80, 1.0).f64(88, 1.0);
    for (size_t row = 0; row < 3; ++row) {
        config.f64(96 + 8 * (4 * row + row), 1.0);
        config.f64(96 + 8 * (4 * row + 3), -0.3);
    }
    config.u16(192, 1920).u16(194, 1080);
    for (size_t i = 0; i < 4; ++i) {
        config.u16(196 + 2 * i, 100).u16(204 + 2 * i, 50);
    }
    return config;
}

// Super-impose: overlay at the top-left corner.
Bytes simpConfig()
{
    Bytes config(24);
    config.i32(0, 1);
    return config;
}

}  // namespace

// The auto-control and colour modules of the simulated board (see
// module-table.h for the rule each command follows).
void boardModulesColourAdd(ModuleTable& table)
{
    // Ae (module 40001), two generations.
    table.module(4000100, 2)
        .configGet(1, {record("config", aeConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {record("status", AeStatusSize)})
        .refine(6, aeStatus());

    // Af (40002).
    table.module(4000200)
        .get(1, "available", {boolean("available", true)})
        .configGet(2, {integer("algorithm", 1), boolean("oneshot", false)})
        .configSet(3)
        .enableGet(4)
        .enableSet(5);

    // Ahdr (40003), one generation.
    table.module(4000300, 1)
        .configGet(1, {record("config", ahdrConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .tableGet(6)
        .tableSet(7);

    // Avs (40004): the parameters as named keys, the damping function's
    // points derived from them.
    table.module(4000400)
        .configGet(1, {boolean("use.params", true), real("acceleration", 4.0), real("gain.base", 1.0),
                       real("fall.off", 0.5), integer("num.itp.points", 10), real("theta", 0.1),
                       readOnly(integer("count")), readOnly(record("x", 8 * AvsPointsMax)),
                       readOnly(record("y", 8 * AvsPointsMax))})
        .refine(1, avsDampingFunction)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .statusGet(5, {document("displacement", point(0, 0)), document("offset", point(0, 0))})
        .refine(5, avsStatus());

    // Awb (40005).
    table.module(4000500)
        .configGet(1, {record("config", awbConfig())})
        .refine(1, awbConfigRefine)
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .reset(5)
        .statusGet(6, {record("status", 32)})
        .refine(6, awbStatus());

    // Bls (40006): the calibration's black levels.
    table.module(4000600)
        .configGet(1, {integer("red", 64), integer("green.r", 64), integer("green.b", 64), integer("blue", 64)})
        .configSet(2);

    // Ca (40007).
    table.module(4000700)
        .configGet(1, {record("config", caConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .tableGet(5)
        .tableSet(6);

    // Cac (40008): no configuration, a status the page polls.
    table.module(4000800)
        .enableGet(1)
        .enableSet(2)
        .statusGet(3, {record("status", 56)})
        .refine(3, cacStatus());

    // Cnr (40009).
    table.module(4000900)
        .configGet(1, {integer("tc1", 64), integer("tc2", 64)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Cnr2 (40010): its on/off flags are part of the configuration.
    table.module(4001000)
        .configGet(1, {boolean("enable_y", true), boolean("enable_c", true), real("cSigmaLayer0", 4.0),
                       real("cSigmaLayer1", 8.0), real("cSigmaLayer2", 12.0), real("cSigmaLayer3", 16.0),
                       real("cSigmaMerge0", 4.0), real("cSigmaMerge1", 8.0), real("cSigmaMerge2", 12.0),
                       real("ySigma", 1.0), integer("bit", 12), integer("cnrStrength1", 64),
                       integer("cnrStrength2", 64), integer("ynrStrength1", 32), integer("ynrStrength2", 32),
                       integer("textureMask", 0)})
        .configSet(2)
        .reset(3);

    // Cproc (40011).
    table.module(4001100)
        .configGet(1, {record("config", cprocConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Dci (40012).
    table.module(4001200)
        .configGet(1, {record("config", dciConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .tableGet(5)
        .tableSet(6);

    // Ie (40024).
    table.module(4002400)
        .configGet(1, {record("config", ieConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Lut3d (40025): only its on/off state.
    table.module(4002500).enableGet(1).enableSet(2);

    // Lsc (40026): the tables travel under "config" in the status reply.
    table.module(4002600)
        .configGet(1, {boolean("adaptive", false)})
        .configSet(2)
        .enableGet(3)
        .enableSet(4)
        .statusGet(5, {record("config", lscTables())});

    // Rgbir (40028).
    table.module(4002800)
        .configGet(1, {record("config", rgbirConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Simp (40029): the picture's file name beside the record.
    table.module(4002900)
        .configGet(1, {text("file.name"), record("config", simpConfig())})
        .configSet(2)
        .enableGet(3)
        .enableSet(4);

    // Wb (40030).
    table.module(4003000)
        .configGet(1, {record("config", wbConfig())})
        .configSet(2);
}

}  // namespace board_sim
