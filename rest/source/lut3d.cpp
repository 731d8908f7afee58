/*
 * Lut3d exchanges only its enable flag, read through int so any nonzero value the board sends
 * becomes true.
 */
#include "rest/lut3d.h"

#include "rest/query.h"

namespace rest {

Lut3d& Lut3d::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get<int>("enable", isEnable);
    return *this;
}

Lut3d& Lut3d::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
