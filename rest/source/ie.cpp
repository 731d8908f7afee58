/*
 * Ie, like Cproc, sends only config.config as the "config" record, plus an "enable" flag. Each
 * call is one query, and each returns *this for chaining.
 */
#include "rest/ie.h"

#include "rest/query.h"

namespace rest {

Ie& Ie::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config.config);
    return *this;
}

Ie& Ie::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config.config).send();
    return *this;
}

Ie& Ie::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Ie& Ie::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
