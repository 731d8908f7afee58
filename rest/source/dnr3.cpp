/*
 * Dnr3 tags each query with the caller's Generation, then exchanges a "config" record, an enable
 * flag, a JSON table, a reset or a status. The status is not one member: GainStatus::read pulls
 * "gain" and "integration.time" from the sent query.
 */
#include "rest/dnr3.h"

#include "rest/query.h"

namespace rest {

Dnr3& Dnr3::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

Dnr3& Dnr3::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

Dnr3& Dnr3::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Dnr3& Dnr3::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

Dnr3& Dnr3::reset(Generation generation)
{
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

Dnr3& Dnr3::statusGet(Status& status, Generation generation)
{
    // send returns the query itself, so GainStatus::read reads the reply of this very request;
    // Status must bind to a GainStatus reference.
    GainStatus::read(REST_QUERY(StatusGet).generation(generation).send(), status);
    return *this;
}

Dnr3& Dnr3::tableGet(Json::Value& jTable, Generation generation)
{
    // The table is copied as any JSON value, and its layout is not checked here.
    REST_QUERY(TableGet).generation(generation).send().get("table", jTable);
    return *this;
}

Dnr3& Dnr3::tableSet(const Json::Value& jTable, Generation generation)
{
    REST_QUERY(TableSet).generation(generation).put("table", jTable).send();
    return *this;
}

}  // namespace rest
