/*
 * Ge exchanges a binary "config" record and an "enable" flag, one query per call. Getters read
 * only after send, and each method returns *this.
 */
#include "rest/ge.h"

#include "rest/query.h"

namespace rest {

Ge& Ge::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Ge& Ge::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Ge& Ge::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Ge& Ge::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
