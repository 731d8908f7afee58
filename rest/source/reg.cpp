#include "rest/reg.h"

#include "rest/query.h"

namespace rest {

Reg& Reg::configGet(uint32_t address, uint32_t& value)
{
    REST_QUERY(ConfigGet).put("address", address).send().get("value", value);
    return *this;
}

Reg& Reg::configSet(uint32_t address, uint32_t value)
{
    REST_QUERY(ConfigSet).put("address", address).put("value", value).send();
    return *this;
}

Reg& Reg::statusGet(Json::Value& jModuleList)
{
    REST_QUERY(StatusGet).send().get("name", jModuleList);
    return *this;
}

Reg& Reg::statusGet(int moduleId, Json::Value& jRegisters)
{
    REST_QUERY(StatusGet).put("module.id", moduleId).send().get("registers", jRegisters);
    return *this;
}

}  // namespace rest
