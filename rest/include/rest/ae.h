#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Auto exposure: configuration, on/off state, reset and status (luminance
// histograms and the 5 × 5 zone grid). Every request names the hardware
// generation it is meant for.
class REST_API Ae : public Engine {
public:
    enum {
        Begin = Engine::Ae * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        StatusGet,
        End,
    };

    enum Generation : int32_t {
        V1 = 0,
        V2 = 1,
        VMax = 2,
    };

    // 36 bytes under "config", whole whatever the generation: for V1 the
    // last 4 bytes travel as they stand.
    union Config {
        struct V1 {
            // Scene evaluation.
            enum Mode : int32_t {
                ModeDisable = 0,
                ModeFix = 1,
                ModeAdaptive = 2,
                ModeSum = 3,
            };

            // Exposure control.
            struct Ecm {
                enum FlickerPeriod : int32_t {
                    FlickerPeriodOff = 0,
                    FlickerPeriod100Hz = 1,
                    FlickerPeriod120Hz = 2,
                };

                FlickerPeriod flickerPeriod;
                Bool isAfps;
            };

            Bool isBypass;
            Mode mode;
            float dampingOver;
            float dampingUnder;
            float setPoint;
            float tolerance;
            Ecm ecm;
        };

        struct V2 : V1 {
            int32_t dummy;
        };

        V1 v1;
        V2 v2;
    };

    // 1536 bytes under "status". For V1 only the 16-bin histogram of the
    // union carries data.
    struct Status {
        union histogram {
            struct V1 {
                uint32_t _16[16];
            };

            struct V2 {
                // HDR statistics.
                struct Hdr {
                    uint8_t aeData[75];
                    uint32_t green[16];
                    uint32_t blue[16];
                    uint32_t red[16];
                };

                uint32_t _16[16];
                uint32_t _64[32];  // 32 values
                uint32_t _256[256];
                Hdr hdr;
            };

            V1 v1;
            V2 v2;
        } histogram;

        // Zone i lies in row i / 5, column i % 5, top row first.
        uint8_t luminance[25];
        // Non-zero where the zone belongs to the object region.
        uint8_t objectRegion[25];
    };

    Ae& configGet(Config& config, Generation generation);
    Ae& configSet(const Config& config, Generation generation);
    Ae& enableGet(bool& isEnable, Generation generation);
    Ae& enableSet(bool isEnable, Generation generation);
    Ae& reset(Generation generation);
    Ae& statusGet(Status& status, Generation generation);
};

static_assert(sizeof(Ae::Config::V1::Ecm) == 8 && offsetof(Ae::Config::V1::Ecm, isAfps) == 4, "AE layout");
static_assert(sizeof(Ae::Config::V1) == 32 && sizeof(Ae::Config::V2) == 36 && sizeof(Ae::Config) == 36, "AE layout");
static_assert(offsetof(Ae::Config::V1, isBypass) == 0 && offsetof(Ae::Config::V1, mode) == 4 &&
                  offsetof(Ae::Config::V1, dampingOver) == 8 && offsetof(Ae::Config::V1, dampingUnder) == 12 &&
                  offsetof(Ae::Config::V1, setPoint) == 16 && offsetof(Ae::Config::V1, tolerance) == 20 &&
                  offsetof(Ae::Config::V1, ecm) == 24 && offsetof(Ae::Config::V1, ecm.flickerPeriod) == 24 &&
                  offsetof(Ae::Config::V1, ecm.isAfps) == 28,
              "AE layout");
// V2 adds a member to its base, so it is not standard-layout; the offset is
// still the compiler's fixed one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Ae::Config::V2, dummy) == 32, "AE layout");
#pragma GCC diagnostic pop

static_assert(sizeof(Ae::Status::histogram::V1) == 64 && sizeof(Ae::Status::histogram::V2::Hdr) == 268 &&
                  sizeof(Ae::Status::histogram::V2) == 1484 && sizeof(Ae::Status::histogram) == 1484,
              "AE status layout");
static_assert(offsetof(Ae::Status::histogram::V2, _16) == 0 && offsetof(Ae::Status::histogram::V2, _64) == 64 &&
                  offsetof(Ae::Status::histogram::V2, _256) == 192 &&
                  offsetof(Ae::Status::histogram::V2, hdr) == 1216 &&
                  offsetof(Ae::Status::histogram::V2, hdr.aeData) == 1216 &&
                  offsetof(Ae::Status::histogram::V2, hdr.green) == 1292 &&
                  offsetof(Ae::Status::histogram::V2, hdr.blue) == 1356 &&
                  offsetof(Ae::Status::histogram::V2, hdr.red) == 1420,
              "AE status layout");
static_assert(sizeof(Ae::Status) == 1536 && offsetof(Ae::Status, histogram) == 0 &&
                  offsetof(Ae::Status, luminance) == 1484 && offsetof(Ae::Status, objectRegion) == 1509,
              "AE status layout");

}  // namespace rest
