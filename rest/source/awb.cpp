/*
 * Awb methods each build one REST_QUERY, put any argument, send it, then read the reply's
 * "config", "enable" or "status" member into the caller's out parameter. Each returns *this so
 * calls chain. Puts come before send and reads come after it.
 */
#include "rest/awb.h"

#include "rest/query.h"

namespace rest {

Awb& Awb::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Awb& Awb::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Awb& Awb::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Awb& Awb::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Awb& Awb::reset()
{
    REST_QUERY(Reset).send();
    return *this;
}

Awb& Awb::statusGet(Status& status)
{
    REST_QUERY(StatusGet).send().getRecord("status", status);
    return *this;
}

}  // namespace rest
