/*
 * Gets and sets Wb's configuration as one whole record under the "config" key, returning the
 * object for chaining.
 */
#include "rest/wb.h"

#include "rest/query.h"

namespace rest {

Wb& Wb::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Wb& Wb::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

}  // namespace rest
