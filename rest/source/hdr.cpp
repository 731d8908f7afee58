/*
 * Hdr tags each query with the caller's Generation and exchanges a binary "config" record, an
 * enable flag and a reset. statusGet only sends its query and reads nothing back, so status keeps
 * the value the caller gave it.
 */
#include "rest/hdr.h"

#include "rest/query.h"

namespace rest {

Hdr& Hdr::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

Hdr& Hdr::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

Hdr& Hdr::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Hdr& Hdr::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

Hdr& Hdr::reset(Generation generation)
{
    REST_QUERY(Reset).generation(generation).send();
    return *this;
}

Hdr& Hdr::statusGet(Status& status, Generation generation)
{
    // The board names no key for the status; the caller's value stands.
    static_cast<void>(status);
    // The request still goes out even though no member of its reply is read.
    REST_QUERY(StatusGet).generation(generation).send();
    return *this;
}

}  // namespace rest
