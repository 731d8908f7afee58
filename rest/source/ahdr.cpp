/*
 * Ahdr requests, each tagged with the caller's generation; the config travels as one record under
 * "config", the on/off state as "enable" and the table as a JSON value. Values are put before
 * send() and read after it, and each method returns *this.
 */
#include "rest/ahdr.h"

#include "rest/query.h"

namespace rest {

Ahdr& Ahdr::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

Ahdr& Ahdr::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

Ahdr& Ahdr::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Ahdr& Ahdr::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

Ahdr& Ahdr::reset(Generation generation)
{
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

Ahdr& Ahdr::tableGet(Json::Value& jTable, Generation generation)
{
    // The table is copied out as JSON, not decoded into a record.
    REST_QUERY(TableGet).generation(generation).send().get("table", jTable);
    return *this;
}

Ahdr& Ahdr::tableSet(const Json::Value& jTable, Generation generation)
{
    REST_QUERY(TableSet).generation(generation).put("table", jTable).send();
    return *this;
}

}  // namespace rest
