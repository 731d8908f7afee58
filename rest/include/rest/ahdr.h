#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// Auto HDR: configuration (among others the bounds of the exposure ratio),
// on/off state, reset and the table of the board's auto algorithm. Every
// request names the hardware generation.
class REST_API Ahdr : public Engine {
public:
    enum {
        Begin = Engine::Ahdr * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        TableGet,
        TableSet,
        End,
    };

    enum Generation : int32_t {
        V1 = 0,
        VMax = 1,
    };

    // 72 bytes under "config".
    union Config {
        struct V1 {
            Bool isAuto;
            Bool isAutoSetPoint;
            Bool isAutoSetPoint2;
            double c;
            double c2;
            double ceil;
            double objectFector;
            double setPoint2;
            uint8_t tolerance;
            struct {
                double max;
                double min;
            } ratio;
        };

        V1 v1;
    };

    Ahdr& configGet(Config& config, Generation generation);
    Ahdr& configSet(const Config& config, Generation generation);
    Ahdr& enableGet(bool& isEnable, Generation generation);
    Ahdr& enableSet(bool isEnable, Generation generation);
    Ahdr& reset(Generation generation);
    // The table travels unchanged under "table"; a reply without it gives null.
    Ahdr& tableGet(Json::Value& jTable, Generation generation);
    Ahdr& tableSet(const Json::Value& jTable, Generation generation);
};

static_assert(sizeof(Ahdr::Config) == 72 && sizeof(Ahdr::Config::V1) == 72, "AHDR layout");
static_assert(offsetof(Ahdr::Config::V1, isAuto) == 0 && offsetof(Ahdr::Config::V1, isAutoSetPoint) == 1 &&
                  offsetof(Ahdr::Config::V1, isAutoSetPoint2) == 2 && offsetof(Ahdr::Config::V1, c) == 8 &&
                  offsetof(Ahdr::Config::V1, c2) == 16 && offsetof(Ahdr::Config::V1, ceil) == 24 &&
                  offsetof(Ahdr::Config::V1, objectFector) == 32 && offsetof(Ahdr::Config::V1, setPoint2) == 40 &&
                  offsetof(Ahdr::Config::V1, tolerance) == 48 && offsetof(Ahdr::Config::V1, ratio) == 56 &&
                  offsetof(Ahdr::Config::V1, ratio.max) == 56 && offsetof(Ahdr::Config::V1, ratio.min) == 64,
              "AHDR layout");

}  // namespace rest
