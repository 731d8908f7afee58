/*
 * Dehaze exchanges only its enable flag, one query per call, read from or put as "enable".
 */
#include "rest/dehaze.h"

#include "rest/query.h"

namespace rest {

Dehaze& Dehaze::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dehaze& Dehaze::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
