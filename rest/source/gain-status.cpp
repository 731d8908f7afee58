/*
 * Reads gain and integration time from a query whose reply has already arrived.
 */
#include "rest/gain-status.h"

#include "rest/query.h"

namespace rest {

void GainStatus::read(Query& query, GainStatus& status)
{
    query.get("gain", status.gain).get("integration.time", status.integrationTime);
}

}  // namespace rest
