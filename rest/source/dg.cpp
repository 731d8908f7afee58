/*
 * Dg exchanges a binary "config" record and an "enable" flag, one query per call. Getters read the
 * reply only after send, and each method returns *this.
 */
#include "rest/dg.h"

#include "rest/query.h"

namespace rest {

Dg& Dg::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Dg& Dg::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Dg& Dg::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dg& Dg::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
