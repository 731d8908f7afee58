/*
 * Cnr exchanges its two config values as separate "tc1" and "tc2" members rather than one record,
 * and an "enable" flag. Each call is one query that returns *this.
 */
#include "rest/cnr.h"

#include "rest/query.h"

namespace rest {

Cnr& Cnr::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().get<int>("tc1", config.tc1).get<int>("tc2", config.tc2);
    return *this;
}

Cnr& Cnr::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).put("tc1", config.tc1).put("tc2", config.tc2).send();
    return *this;
}

Cnr& Cnr::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Cnr& Cnr::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
