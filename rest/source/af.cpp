/*
 * Af requests are built with REST_QUERY, without a generation; each method returns *this so calls
 * chain.
 */
#include "rest/af.h"

#include "rest/query.h"

namespace rest {

Af& Af::availableGet(bool& isAvailable)
{
    REST_QUERY(AvailableGet).send().get("available", isAvailable);
    return *this;
}

Af& Af::configGet(Config& config)
{
    // The config travels as two keys, not one record, so each field is read on its own.
    REST_QUERY(ConfigGet).send().get("algorithm", config.searchAlgorithm).get("oneshot", config.isOneshort);
    return *this;
}

Af& Af::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).put("algorithm", config.searchAlgorithm).put("oneshot", config.isOneshort).send();
    return *this;
}

Af& Af::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Af& Af::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
