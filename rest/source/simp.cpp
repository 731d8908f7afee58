/*
 * Simp pairs a file name with a binary "config" record and an enable flag. Config starts with its
 * record zeroed byte for byte, so a fresh one sends no leftover bytes.
 */
#include "rest/simp.h"

#include "rest/query.h"

#include <cstring>

namespace rest {

Simp::Config::Config()
{
    std::memset(static_cast<void*>(&config), 0, sizeof config);
}

Simp& Simp::configGet(Config& config)
{
    // The file name is stored before the record is decoded.
    REST_QUERY(ConfigGet).send().get("file.name", config.fileName).getRecord("config", config.config);
    return *this;
}

Simp& Simp::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).put("file.name", config.fileName).putRecord("config", config.config).send();
    return *this;
}

Simp& Simp::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Simp& Simp::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest
