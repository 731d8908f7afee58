/*
 * Sends Wdr requests, each tagged with a generation, and returns the object so calls can chain. A
 * configuration travels in one of two forms: generation 1 as a "curve" record, and generations 2
 * to 5 as named keys. Those keys are listed once in generationKeys, which applies a get lambda for
 * reading and a put lambda for writing, so both directions always use the same keys. A read sends
 * first and only then takes values from the reply. A write puts every key first and sends last, so
 * the request carries them all. Generation 3 writes also attach the whole union as a "config"
 * record.
 */
#include "rest/wdr.h"

#include "rest/query.h"

namespace rest {

namespace {

// The named keys of generations 2 to 5, one list serving both directions:
// `Transfer` is the put or the get of a Query, which it is handed as `f`.
template <typename Member, typename Transfer>
void generationKeys(Member& config, Wdr::Generation generation, Transfer&& f)
{
    // Generation 1 and VMax add no keys here; generation 1's data is the "curve" record that
    // configGet and configSet handle themselves.
    switch (generation) {
    case Wdr::V1:
        break;
    case Wdr::V2:
        f("strength", config.v2.strength);
        break;
    case Wdr::V3:
        f("auto", config.v3.isAuto);
        f("auto.level", config.v3.autoLevel);
        f("gain.max", config.v3.gainMax);
        f("strength", config.v3.strength);
        f("strength.global", config.v3.strengthGlobal);
        break;
    case Wdr::V4:
        f("auto", config.v4.isAuto);
        f("auto.level", config.v4.autoLevel);
        f("strength", config.v4.strength);
        f("strength.high", config.v4.strengthHigh);
        f("strength.low", config.v4.strengthLow);
        f("strength.global", config.v4.strengthGlobal);
        f("contrast", config.v4.contrast);
        f("flat.strength", config.v4.flatStrength);
        f("flat.threshold", config.v4.flatThreshold);
        break;
    case Wdr::V5:
        f("auto", config.v5.isAuto);
        f("auto.level", config.v5.autoLevel);
        f("flat", config.v5.isFlat);
        f("globalCureveMode", config.v5.isGlobalCureve);
        f("strength", config.v5.strength);
        f("strength.high", config.v5.highStrength);
        f("strength.low", config.v5.lowStrength);
        f("contrast", config.v5.contrast);
        f("flat.level", config.v5.flatLevel);
        f("entropy.slope", config.v5.entropySlope);
        f("entropy.base", config.v5.entropyBase);
        f("flat.globalLevel", config.v5.flatLevelGlobal);
        f("fixedWeight", config.v5.fixedWeight);
        f("gain.max", config.v5.maxGain);
        f("gain.min", config.v5.minGain);
        f("degamma", config.v5.degamma);
        f("diff.high", config.v5.diffHigh);
        f("diff.low", config.v5.diffLow);
        f("weight.log", config.v5.logWeight);
        f("sat.range", config.v5.satRange);
        f("sat.threshold_upGain", config.v5.satThrGainUp);
        f("sat.threshold_downGain", config.v5.satThrGainDown);
        break;
    case Wdr::VMax:
        break;
    }
}

}  // namespace

Wdr& Wdr::configGet(Config& config, Generation generation)
{
    // The query is kept in a variable because the reply of this same query has to be read after
    // send.
    Query query = REST_QUERY(ConfigGet);
    query.generation(generation).send();
    if (generation == V1) {
        query.getRecord("curve", config.v1.curve);
    }
    // A generic lambda, so the one callback fits members of differing types; each key is read from
    // the reply already received.
    generationKeys(config, generation, [&query](const char* key, auto& value) { query.get(key, value); });
    return *this;
}

Wdr& Wdr::configSet(const Config& config, Generation generation)
{
    // Nothing goes out yet: the curve, the keys and the generation 3 record are all put on this
    // query before the single send at the end.
    Query query = REST_QUERY(ConfigSet);
    query.generation(generation);
    if (generation == V1) {
        query.putRecord("curve", config.v1.curve);
    }
    // The parameter is const auto& because config is const here, so Member is deduced as const
    // Config.
    generationKeys(config, generation, [&query](const char* key, const auto& value) { query.put(key, value); });
    if (generation == V3) {
        // Generation 3 also sends the whole union, bytes beyond its fields
        // included.
        query.putRecord("config", config);
    }
    query.send();
    return *this;
}

Wdr& Wdr::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Wdr& Wdr::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

Wdr& Wdr::reset(Generation generation)
{
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

Wdr& Wdr::statusGet(Status& status, Generation generation)
{
    // The query is sent first, and its reply is then handed to GainStatus::read, which fills
    // status.
    GainStatus::read(REST_QUERY(StatusGet).generation(generation).send(), status);
    return *this;
}

Wdr& Wdr::tableGet(Json::Value& jTable, Generation generation)
{
    // The table is read from the reply as an arbitrary JSON value under "table".
    REST_QUERY(TableGet).generation(generation).send().get("table", jTable);
    return *this;
}

Wdr& Wdr::tableSet(const Json::Value& jTable, Generation generation)
{
    // The JSON value goes out as it is under "table", whether it is an object, an array or null.
    REST_QUERY(TableSet).generation(generation).put("table", jTable).send();
    return *this;
}

}  // namespace rest
