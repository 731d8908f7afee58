/*
 * Filter sends its five settings as separate named members, "auto" through "chrH", so configGet
 * and configSet list the same keys in the same order. It also exchanges enable, a JSON table, a
 * reset and a GainStatus status.
 */
#include "rest/filter.h"

#include "rest/query.h"

namespace rest {

Filter& Filter::configGet(Config& config)
{
    REST_QUERY(ConfigGet)
        .send()
        .get("auto", config.isAuto)
        .get("denoise", config.denoise)
        .get("sharpen", config.sharpen)
        .get("chrV", config.chrV)
        .get("chrH", config.chrH);
    return *this;
}

Filter& Filter::configSet(const Config& config)
{
    REST_QUERY(ConfigSet)
        .put("auto", config.isAuto)
        .put("denoise", config.denoise)
        .put("sharpen", config.sharpen)
        .put("chrV", config.chrV)
        .put("chrH", config.chrH)
        .send();
    return *this;
}

Filter& Filter::enableGet(bool& isEnable)
{
    // The flag is read through int, so any nonzero value from the board becomes true.
    REST_QUERY(EnableGet).send().get<int>("enable", isEnable);
    return *this;
}

Filter& Filter::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Filter& Filter::reset()
{
    REST_QUERY(Reset).send();
    return *this;
}

Filter& Filter::statusGet(Status& status)
{
    // GainStatus::read takes "gain" and "integration.time" from this reply, so it must come after
    // send.
    GainStatus::read(REST_QUERY(StatusGet).send(), status);
    return *this;
}

Filter& Filter::tableGet(Json::Value& jTable)
{
    REST_QUERY(TableGet).send().get("table", jTable);
    return *this;
}

Filter& Filter::tableSet(const Json::Value& jTable)
{
    REST_QUERY(TableSet).put("table", jTable).send();
    return *this;
}

}  // namespace rest
