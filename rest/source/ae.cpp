/*
 * Each Ae request is built with REST_QUERY for its code and tagged with the caller's generation;
 * values are put before send() and read from the reply after it, and each method returns *this for
 * chaining.
 */
#include "rest/ae.h"

#include "rest/query.h"

namespace rest {

Ae& Ae::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

Ae& Ae::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

Ae& Ae::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Ae& Ae::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

Ae& Ae::reset(Generation generation)
{
    // Reset carries only its code and generation, no payload.
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

Ae& Ae::statusGet(Status& status, Generation generation)
{
    REST_QUERY(StatusGet).generation(generation).send().getRecord("status", status);
    return *this;
}

}  // namespace rest
