#pragma once

#include "rest/engine.h"
#include "rest/fotrix-tone.h"
#include "rest/gain-status.h"

#include <json/value.h>

namespace rest {

// Edge enhancement: the Auto flag as a key of its own beside the
// parameters, which travel as the 16 bytes of their record.
class REST_API Ee : public Engine {
public:
    enum {
        Begin = Engine::Ee * Engine::Step,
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

    // Memory only: only `config` travels as a record.
    struct Config {
        // Auto on, and the record's bytes all zero, its padding included.
        Config();

        bool isAuto;              // "auto"
        FotrixEeConfig_t config;  // "config"
    };

    using Status = GainStatus;

    Ee& configGet(Config& config);
    Ee& configSet(const Config& config);
    Ee& enableGet(bool& isEnable);
    Ee& enableSet(bool isEnable);
    Ee& reset();
    Ee& statusGet(Status& status);
    // The auto-algorithm table, passed through unchanged.
    Ee& tableGet(Json::Value& jTable);
    Ee& tableSet(const Json::Value& jTable);
};

}  // namespace rest
