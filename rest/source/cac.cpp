/*
 * Cac sends one query per call, reads "enable" or the "status" record from the reply after send,
 * and returns *this for chaining.
 */
#include "rest/cac.h"

#include "rest/query.h"

namespace rest {

Cac& Cac::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Cac& Cac::enableSet(bool& isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Cac& Cac::statusGet(Status& status)
{
    REST_QUERY(StatusGet).send().getRecord("status", status);
    return *this;
}

}  // namespace rest
