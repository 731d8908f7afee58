/*
 * Avs requests without a generation: the config as separate keys, the status as two (x, y) objects
 * that are narrowed after the reply arrives. Each method returns *this for chaining.
 */
#include "rest/avs.h"

#include "rest/query.h"

namespace rest {

namespace {

// An (x, y) pair from a reply object {"x": .., "y": ..}, each narrowed to
// 16 bits; an absent object or member reads as 0.
void pairRead(const Json::Value& jPair, std::pair<int16_t, int16_t>& pair)
{
    // The cast keeps the low 16 bits: an x of 70000 becomes 70000 − 65536 = 4464.
    pair.first = static_cast<int16_t>(jPair["x"].asInt());
    pair.second = static_cast<int16_t>(jPair["y"].asInt());
}

}  // namespace

Avs& Avs::configGet(Config& config)
{
    // Besides the six keys that configSet sends, the reply also fills dampCount and the x and y
    // records.
    REST_QUERY(ConfigGet)
        .send()
        .get("use.params", config.isUseParams)
        .get("acceleration", config.acceleration)
        .get("gain.base", config.baseGain)
        .get("fall.off", config.fallOff)
        .get<unsigned>("num.itp.points", config.numItpPoints)
        .get("theta", config.theta)
        .get("count", config.dampCount)
        .getRecord("x", config.x)
        .getRecord("y", config.y);
    return *this;
}

Avs& Avs::configSet(const Config& config)
{
    REST_QUERY(ConfigSet)
        .put("use.params", config.isUseParams)
        .put("acceleration", config.acceleration)
        .put("gain.base", config.baseGain)
        .put("fall.off", config.fallOff)
        .put("num.itp.points", config.numItpPoints)
        .put("theta", config.theta)
        .send();
    return *this;
}

Avs& Avs::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Avs& Avs::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

Avs& Avs::statusGet(Status& status)
{
    // The two objects are taken as JSON first, since the reply's members are not read straight
    // into the pairs.
    Json::Value jDisplacement;
    Json::Value jOffset;
    REST_QUERY(StatusGet).send().get("displacement", jDisplacement).get("offset", jOffset);
    pairRead(jDisplacement, status.displacement);
    pairRead(jOffset, status.offset);
    return *this;
}

}  // namespace rest
