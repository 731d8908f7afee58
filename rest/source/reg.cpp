#include "rest/reg.h"

#include "rest/query.h"

#include <utility>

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

// The two lists are the largest replies a board sends (a module may have
// tens of thousands of registers): each is taken out of the reply whole
// rather than copied, null when the reply has none.

Reg& Reg::statusGet(Json::Value& jModuleList)
{
    Json::Value jReply;
    REST_QUERY(StatusGet).send(jReply);
    jModuleList = std::move(jReply["name"]);
    return *this;
}

Reg& Reg::statusGet(int moduleId, Json::Value& jRegisters)
{
    Json::Value jReply;
    REST_QUERY(StatusGet).put("module.id", moduleId).send(jReply);
    jRegisters = std::move(jReply["registers"]);
    return *this;
}

}  // namespace rest
