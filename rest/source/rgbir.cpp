/*
 * Rgbir exchanges a binary "config" record and an "enable" flag. Each method is one query that
 * puts before send or reads after it, returning *this.
 */
#include "rest/rgbir.h"

#include "rest/query.h"

namespace rest {

Rgbir& Rgbir::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Rgbir& Rgbir::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Rgbir& Rgbir::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Rgbir& Rgbir::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
