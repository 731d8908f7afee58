/*
 * Ee pairs an "auto" flag with a binary "config" record and adds enable, reset, a table, and a
 * status read through GainStatus::read. A new Config starts with isAuto true and its record
 * zeroed.
 */
#include "rest/ee.h"

#include "rest/query.h"

#include <cstring>

namespace rest {

Ee::Config::Config() : isAuto(true)
{
    // Every byte of the record is zeroed, padding included, so a fresh Config sent by configSet
    // carries no leftover bytes.
    std::memset(static_cast<void*>(&config), 0, sizeof config);
}

Ee& Ee::configGet(Config& config)
{
    // "auto" is stored before the record is decoded, so a record of the
    // wrong size leaves the flag already taken.
    REST_QUERY(ConfigGet).send().get("auto", config.isAuto).getRecord("config", config.config);
    return *this;
}

Ee& Ee::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).put("auto", config.isAuto).putRecord("config", config.config).send();
    return *this;
}

Ee& Ee::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Ee& Ee::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Ee& Ee::reset()
{
    REST_QUERY(Reset).send();
    return *this;
}

Ee& Ee::statusGet(Status& status)
{
    // The status comes from "gain" and "integration.time" through GainStatus::read on the sent
    // query.
    GainStatus::read(REST_QUERY(StatusGet).send(), status);
    return *this;
}

Ee& Ee::tableGet(Json::Value& jTable)
{
    REST_QUERY(TableGet).send().get("table", jTable);
    return *this;
}

Ee& Ee::tableSet(const Json::Value& jTable)
{
    REST_QUERY(TableSet).put("table", jTable).send();
    return *this;
}

}  // namespace rest
