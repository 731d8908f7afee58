#include "rest/cnr2.h"

#include "rest/query.h"

namespace rest {

namespace {

const char* const SigmaLayerKeys[Cnr2::SigmaLayers] = {"cSigmaLayer0", "cSigmaLayer1", "cSigmaLayer2",
                                                       "cSigmaLayer3"};
const char* const SigmaMergeKeys[Cnr2::SigmaMerges] = {"cSigmaMerge0", "cSigmaMerge1", "cSigmaMerge2"};

}  // namespace

Cnr2& Cnr2::configGet(Config& config)
{
    auto&& query = REST_QUERY(ConfigGet);
    query.send().get("enable_y", config.ynr_enable).get("enable_c", config.cnr_enable);
    for (int i = 0; i < SigmaLayers; ++i) {
        query.get(SigmaLayerKeys[i], config.c_sigma_layer[i]);
    }
    for (int i = 0; i < SigmaMerges; ++i) {
        query.get(SigmaMergeKeys[i], config.c_sigma_merge[i]);
    }
    query.get("ySigma", config.y_sigma)
        .get("bit", config.bit)
        .get("cnrStrength1", config.cnr_strength1)
        .get("cnrStrength2", config.cnr_strength2)
        .get("ynrStrength1", config.ynr_strength1)
        .get("ynrStrength2", config.ynr_strength2)
        .get("textureMask", config.texture_mask_select);
    return *this;
}

Cnr2& Cnr2::configSet(const Config& config)
{
    auto&& query = REST_QUERY(ConfigSet);
    query.put("enable_y", config.ynr_enable).put("enable_c", config.cnr_enable);
    for (int i = 0; i < SigmaLayers; ++i) {
        query.put(SigmaLayerKeys[i], config.c_sigma_layer[i]);
    }
    for (int i = 0; i < SigmaMerges; ++i) {
        query.put(SigmaMergeKeys[i], config.c_sigma_merge[i]);
    }
    query.put("ySigma", config.y_sigma)
        .put("bit", config.bit)
        .put("cnrStrength1", config.cnr_strength1)
        .put("cnrStrength2", config.cnr_strength2)
        .put("ynrStrength1", config.ynr_strength1)
        .put("ynrStrength2", config.ynr_strength2)
        .put("textureMask", config.texture_mask_select)
        .send();
    return *this;
}

Cnr2& Cnr2::reset()
{
    REST_QUERY(Reset).send();
    return *this;
}

}  // namespace rest
