/*
 * Dci pairs a binary "config" record and a JSON "table" with an enable flag. Each call is one
 * query: setters put before send, getters read after it, and every method returns *this.
 */
#include "rest/dci.h"

#include "rest/query.h"

namespace rest {

Dci& Dci::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Dci& Dci::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Dci& Dci::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dci& Dci::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Dci& Dci::tableGet(Json::Value& jTable)
{
    REST_QUERY(TableGet).send().get("table", jTable);
    return *this;
}

Dci& Dci::tableSet(const Json::Value& jTable)
{
    REST_QUERY(TableSet).put("table", jTable).send();
    return *this;
}

}  // namespace rest
