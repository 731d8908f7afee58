/*
 * Dpcc exchanges a binary "config" record and an "enable" flag. Each method is one query that puts
 * before send or reads after it, then returns *this.
 */
#include "rest/dpcc.h"

#include "rest/query.h"

namespace rest {

Dpcc& Dpcc::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Dpcc& Dpcc::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Dpcc& Dpcc::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dpcc& Dpcc::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
