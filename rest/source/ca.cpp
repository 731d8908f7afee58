/*
 * Ca forwards each call as one query: setters put their value before send, getters read the reply
 * after it, and each method returns *this for chaining.
 */
#include "rest/ca.h"

#include "rest/query.h"

namespace rest {

Ca& Ca::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Ca& Ca::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Ca& Ca::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Ca& Ca::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Ca& Ca::tableGet(Json::Value& jTable)
{
    // The table travels whole as a Json::Value under "table", and its shape is not checked here.
    REST_QUERY(TableGet).send().get("table", jTable);
    return *this;
}

Ca& Ca::tableSet(const Json::Value& jTable)
{
    REST_QUERY(TableSet).put("table", jTable).send();
    return *this;
}

}  // namespace rest
