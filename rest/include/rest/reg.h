#pragma once

#include "rest/engine.h"

#include <json/value.h>

#include <cstdint>

namespace rest {

// ISP registers: single registers by address, the list of register modules
// and the register map of one module.
class REST_API Reg : public Engine {
public:
    enum {
        Begin = Engine::Reg * Engine::Step,
        ConfigGet,
        ConfigSet,
        StatusGet,
        End,
    };

    Reg& configGet(uint32_t address, uint32_t& value);
    Reg& configSet(uint32_t address, uint32_t value);
    // The module list: "name", an array of {"module.id", "description"}.
    Reg& statusGet(Json::Value& jModuleList);
    // One module's registers: "registers", an array of {"name", "address",
    // "value", "value.default", "permission", "description"}.
    Reg& statusGet(int moduleId, Json::Value& jRegisters);
};

}  // namespace rest
