/*
 * Cproc sends only the inner config member of its Config as the "config" record, so other Config
 * members stay on this side. The enable flag travels separately.
 */
#include "rest/cproc.h"

#include "rest/query.h"

namespace rest {

Cproc& Cproc::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config.config);
    return *this;
}

Cproc& Cproc::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config.config).send();
    return *this;
}

Cproc& Cproc::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Cproc& Cproc::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
