/*
 * Query holds one JSON request, tagged with "function" and "id", and the reply once it has been
 * sent. Puts add members to jQuery. send hands the request to owner.request and either keeps the
 * reply, in jOwnResponse or the caller's value, or passes it to a callback. Reads go through
 * reply(), which throws until a blocking send has set pResponse.
 */
#include "rest/query.h"

#include <stdexcept>

namespace rest {

Query::Query(Abstract& owner, const std::string& function, int id) : owner(owner), jQuery(Json::objectValue)
{
    jQuery["function"] = function;
    jQuery["id"] = id;
}

Query& Query::putBuffer(const char* key, const void* pBuffer, uint32_t size)
{
    // A null buffer passes only when size is 0; a null buffer with 16 bytes throws, naming the
    // function and the key.
    if (pBuffer == nullptr && size != 0) {
        throw std::invalid_argument(jQuery["function"].asString() + ": \"" + key + "\" of " + std::to_string(size) +
                                    " bytes has no buffer");
    }
    jQuery[key] = t_common::Base64::encode(pBuffer, size);
    return *this;
}

Query& Query::send(int timeout)
{
    return send(jOwnResponse, timeout);
}

Query& Query::send(Json::Value& jResponse, int timeout)
{
    owner.request(jQuery, jResponse, timeout);
    // pResponse is set only after request returns, and it points at the caller's value, which must
    // outlive the reads.
    pResponse = &jResponse;
    return *this;
}

Query& Query::send(const std::function<void(const Json::Value&)>& fComplete, int timeout)
{
    // The callback path sets no pResponse, so reading from this query afterwards throws
    // logic_error.
    owner.request(jQuery, fComplete, timeout);
    return *this;
}

Query& Query::getBuffer(const char* key, void** ppBuffer, uint32_t& size)
{
    if (ppBuffer == nullptr) {
        throw std::invalid_argument(jQuery["function"].asString() + ": \"" + key + "\" has no place for its buffer");
    }
    t_common::Base64::decode(member(key).asString(), ppBuffer, size);
    return *this;
}

const Json::Value& Query::reply() const
{
    if (pResponse == nullptr) {
        throw std::logic_error(jQuery["function"].asString() + ": the reply is read before the request was sent");
    }
    return *pResponse;
}

const Json::Value& Query::member(const char* key) const
{
    return reply()[key];
}

}  // namespace rest
