/*
 * Cli sends argument-less queries and hands back the whole reply in jResponse, not a single
 * member.
 */
#include "rest/cli.h"

#include "rest/query.h"

namespace rest {

Cli& Cli::controlListGet(Json::Value& jResponse)
{
    REST_QUERY(ControlListGet).send(jResponse);
    return *this;
}

Cli& Cli::versionGet(Json::Value& jResponse)
{
    REST_QUERY(VersionGet).send(jResponse);
    return *this;
}

}  // namespace rest
