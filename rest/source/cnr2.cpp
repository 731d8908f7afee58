/*
 * Cnr2 sends its configuration as flat named members rather than one record. fieldsVisit names
 * every key with its member once, so configGet and configSet walk the same keys in the same order,
 * and a key added there is both written and read. configGet sends first and reads afterwards,
 * while configSet puts everything before sending.
 */
#include "rest/cnr2.h"

#include "rest/query.h"

namespace rest {

namespace {

// The keys of the configuration with their members, in the order they are
// written and read. `Config` is Cnr2::Config, const or not.
template <typename Config, typename Visit>
void fieldsVisit(Config& config, Visit visit)
{
    // The array sizes come from Cnr2::SigmaLayers and SigmaMerges, so more initialisers than the
    // constant allows fails to compile.
    static const char* const SigmaLayerKeys[Cnr2::SigmaLayers] = {"cSigmaLayer0", "cSigmaLayer1", "cSigmaLayer2",
                                                                  "cSigmaLayer3"};
    static const char* const SigmaMergeKeys[Cnr2::SigmaMerges] = {"cSigmaMerge0", "cSigmaMerge1", "cSigmaMerge2"};

    visit("enable_y", config.ynr_enable);
    visit("enable_c", config.cnr_enable);
    // Keys are indexed by the same i; for example, c_sigma_layer[2] goes under "cSigmaLayer2".
    for (int i = 0; i < Cnr2::SigmaLayers; ++i) {
        visit(SigmaLayerKeys[i], config.c_sigma_layer[i]);
    }
    for (int i = 0; i < Cnr2::SigmaMerges; ++i) {
        visit(SigmaMergeKeys[i], config.c_sigma_merge[i]);
    }
    visit("ySigma", config.y_sigma);
    visit("bit", config.bit);
    visit("cnrStrength1", config.cnr_strength1);
    visit("cnrStrength2", config.cnr_strength2);
    visit("ynrStrength1", config.ynr_strength1);
    visit("ynrStrength2", config.ynr_strength2);
    visit("textureMask", config.texture_mask_select);
}

}  // namespace

Cnr2& Cnr2::configGet(Config& config)
{
    // auto&& keeps the query alive, whatever REST_QUERY yields, for the get calls the lambda makes
    // after send.
    auto&& query = REST_QUERY(ConfigGet);
    query.send();
    fieldsVisit(config, [&query](const char* key, auto& value) { query.get(key, value); });
    return *this;
}

Cnr2& Cnr2::configSet(const Config& config)
{
    auto&& query = REST_QUERY(ConfigSet);
    fieldsVisit(config, [&query](const char* key, const auto& value) { query.put(key, value); });
    query.send();
    return *this;
}

Cnr2& Cnr2::reset()
{
    REST_QUERY(Reset).send();
    return *this;
}

}  // namespace rest
