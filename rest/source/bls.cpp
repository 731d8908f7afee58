#include "rest/bls.h"

#include "rest/query.h"

namespace rest {

// "green.r" belongs to greenR and "green.b" to greenB, although the record
// declares greenB first.
Bls& Bls::configGet(Config& config)
{
    REST_QUERY(ConfigGet)
        .send()
        .get("red", config.red)
        .get("green.r", config.greenR)
        .get("green.b", config.greenB)
        .get("blue", config.blue);
    return *this;
}

Bls& Bls::configSet(const Config& config)
{
    REST_QUERY(ConfigSet)
        .put("red", config.red)
        .put("green.r", config.greenR)
        .put("green.b", config.greenB)
        .put("blue", config.blue)
        .send();
    return *this;
}

}  // namespace rest
