#pragma once

#include "rest/bool.h"
#include "rest/engine.h"
#include "rest/fotrix-tone.h"
#include "rest/gain-status.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// Wide dynamic range (local tone mapping) in its five generations. Unlike
// most modules the union does not travel whole: generation 1 sends its curve
// as a record under "curve", generations 2 to 5 one named key per field, and
// generation 3 the whole union under "config" besides its keys.
class REST_API Wdr : public Engine {
public:
    enum {
        Begin = Engine::Wdr * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        StatusGet,
        TableGet,
        TableSet,
        End,
    };

    enum Generation : int32_t {
        V1 = 0,
        V2,
        V3,
        V4,
        V5,
        VMax,
    };

    // 100 bytes.
    union Config {
        struct V1 {
            FotrixWdrCurve_t curve;  // "curve"
        };

        struct V2 {
            float strength;  // "strength"
        };

        // 20 bytes; also sent raw inside the whole union ("config").
        struct V3 {
            Bool isAuto;             // "auto"
            int32_t autoLevel;       // "auto.level"
            int32_t gainMax;         // "gain.max"
            int32_t strength;        // "strength"
            int32_t strengthGlobal;  // "strength.global"
        };

        struct V4 {
            Bool isAuto;             // "auto"
            int32_t autoLevel;       // "auto.level"
            int32_t contrast;        // "contrast"
            int32_t flatStrength;    // "flat.strength"
            int32_t flatThreshold;   // "flat.threshold"
            int32_t strength;        // "strength"
            int32_t strengthHigh;    // "strength.high"
            int32_t strengthLow;     // "strength.low"
            int32_t strengthGlobal;  // "strength.global"
        };

        // Integers are sent widened to int and read back narrowed to their
        // width (a "strength" of 300 gives 44).
        struct V5 {
            Bool isAuto;              // "auto"
            int32_t autoLevel;        // "auto.level"
            Bool isFlat;              // "flat"
            Bool isGlobalCureve;      // "globalCureveMode"
            uint8_t strength;         // "strength"
            uint8_t highStrength;     // "strength.high"
            uint16_t lowStrength;     // "strength.low"
            int16_t contrast;         // "contrast"
            uint8_t flatLevel;        // "flat.level"
            uint16_t entropySlope;    // "entropy.slope"
            uint16_t entropyBase;     // "entropy.base"
            uint8_t flatLevelGlobal;  // "flat.globalLevel"
            uint16_t fixedWeight;     // "fixedWeight"
            uint16_t maxGain;         // "gain.max"
            uint16_t minGain;         // "gain.min"
            float degamma;            // "degamma"
            float diffHigh;           // "diff.high"
            float diffLow;            // "diff.low"
            float logWeight;          // "weight.log"
            float satRange;           // "sat.range"
            float satThrGainUp;       // "sat.threshold_upGain"
            float satThrGainDown;     // "sat.threshold_downGain"
        };

        V1 v1;
        V2 v2;
        V3 v3;
        V4 v4;
        V5 v5;
    };

    using Status = GainStatus;

    // Read and send only the keys of `generation`; the other members of the
    // union stay as they are. A generation outside V1 to V5 carries none.
    Wdr& configGet(Config& config, Generation generation);
    Wdr& configSet(const Config& config, Generation generation);
    Wdr& enableGet(bool& isEnable, Generation generation);
    Wdr& enableSet(bool isEnable, Generation generation);
    Wdr& reset(Generation generation);
    Wdr& statusGet(Status& status, Generation generation);
    // The auto-algorithm table, passed through unchanged.
    Wdr& tableGet(Json::Value& jTable, Generation generation);
    Wdr& tableSet(const Json::Value& jTable, Generation generation);
};

static_assert(sizeof(Wdr::Config::V1) == 100 && sizeof(Wdr::Config::V2) == 4, "WDR 1 and 2 layout");
static_assert(sizeof(Wdr::Config::V3) == 20 && offsetof(Wdr::Config::V3, autoLevel) == 4 &&
                  offsetof(Wdr::Config::V3, gainMax) == 8 && offsetof(Wdr::Config::V3, strength) == 12 &&
                  offsetof(Wdr::Config::V3, strengthGlobal) == 16,
              "WDR 3 layout");
static_assert(sizeof(Wdr::Config::V4) <= 100 && sizeof(Wdr::Config::V5) <= 100, "WDR 4 and 5 fit the union");
static_assert(sizeof(Wdr::Config) == 100 && offsetof(Wdr::Config, v1) == 0 && offsetof(Wdr::Config, v3) == 0,
              "WDR union layout");

}  // namespace rest
