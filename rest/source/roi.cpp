/*
 * Roi exchanges one binary "config" record: configSet puts it before send, and configGet reads it
 * after.
 */
#include "rest/roi.h"

#include "rest/query.h"

namespace rest {

Roi& Roi::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Roi& Roi::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

}  // namespace rest
