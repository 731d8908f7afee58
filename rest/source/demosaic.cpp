/*
 * DeMosaic tags every query with the caller's Generation before anything is put or sent, so one
 * call can address whichever generation the caller names.
 */
#include "rest/demosaic.h"

#include "rest/query.h"

namespace rest {

DeMosaic& DeMosaic::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

DeMosaic& DeMosaic::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

DeMosaic& DeMosaic::enableGet(bool& isEnable, Generation generation)
{
    // The flag is read through int, so any nonzero integer the board sends becomes true.
    REST_QUERY(EnableGet).generation(generation).send().get<int>("enable", isEnable);
    return *this;
}

DeMosaic& DeMosaic::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

DeMosaic& DeMosaic::reset(Generation generation)
{
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

}  // namespace rest
