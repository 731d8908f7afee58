/*
 * Dpf exchanges its configuration as seven named members rather than one record, so configGet and
 * configSet must list the same keys. Only the two sigmas take an explicit conversion on reading.
 */
#include "rest/dpf.h"

#include "rest/query.h"

namespace rest {

Dpf& Dpf::configGet(Config& config)
{
    // The sigmas come back through the unsigned conversion, of which only
    // the low 8 bits are kept (260 gives 4, -1 raises).
    REST_QUERY(ConfigGet)
        .send()
        .get("adaptive", config.isAdaptive)
        .get("div", config.divisionFactor)
        .get("gradient", config.gradient)
        .get("min", config.minimumBound)
        .get("offset", config.offset)
        .get<uint32_t>("sigma.green", config.sigmaGreen)
        .get<uint32_t>("sigma.red.blue", config.sigmaRedBlue);
    return *this;
}

Dpf& Dpf::configSet(const Config& config)
{
    // These keys match those read in configGet one for one; a key renamed here alone would no
    // longer meet its reader.
    REST_QUERY(ConfigSet)
        .put("adaptive", config.isAdaptive)
        .put("div", config.divisionFactor)
        .put("gradient", config.gradient)
        .put("min", config.minimumBound)
        .put("offset", config.offset)
        .put("sigma.green", config.sigmaGreen)
        .put("sigma.red.blue", config.sigmaRedBlue)
        .send();
    return *this;
}

Dpf& Dpf::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dpf& Dpf::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
