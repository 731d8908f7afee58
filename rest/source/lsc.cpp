/*
 * Lsc exchanges the "adaptive" flag as its config and an "enable" flag. Its status comes back as a
 * "config" record into status.config.
 */
#include "rest/lsc.h"

#include "rest/query.h"

namespace rest {

Lsc& Lsc::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().get("adaptive", config.isAdaptive);
    return *this;
}

Lsc& Lsc::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).put("adaptive", config.isAdaptive).send();
    return *this;
}

Lsc& Lsc::enabelGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Lsc& Lsc::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Lsc& Lsc::statusGet(Status& status)
{
    REST_QUERY(StatusGet).send().getRecord("config", status.config);
    return *this;
}

}  // namespace rest
