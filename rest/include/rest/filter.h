#pragma once

#include "rest/engine.h"
#include "rest/gain-status.h"

#include <json/value.h>

#include <cstdint>

namespace rest {

// The denoising and sharpening filter with its chroma filter modes, as five
// named keys.
class REST_API Filter : public Engine {
public:
    enum {
        Begin = Engine::Filter * Engine::Step,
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

    // Memory only; each member travels under its own key.
    struct Config {
        bool isAuto;      // "auto"
        int32_t denoise;  // "denoise"
        int32_t sharpen;  // "sharpen"
        int32_t chrV;     // "chrV", vertical chroma filter mode
        int32_t chrH;     // "chrH", horizontal chroma filter mode
    };

    using Status = GainStatus;

    Filter& configGet(Config& config);
    Filter& configSet(const Config& config);
    // "enable" is read as an integer: non-zero is on.
    Filter& enableGet(bool& isEnable);
    Filter& enableSet(bool isEnable);
    Filter& reset();
    Filter& statusGet(Status& status);
    // The auto-algorithm table, passed through unchanged.
    Filter& tableGet(Json::Value& jTable);
    Filter& tableSet(const Json::Value& jTable);
};

}  // namespace rest
