#pragma once

#include "rest/engine.h"

#include <json/value.h>

namespace rest {

// The server's version list and control list. Takes its ids from the
// service number of Cli, although it is one of Engine's classes.
class REST_API Cli : public Engine {
public:
    enum {
        Begin = Abstract::Cli * Abstract::Step,
        ControlListGet,
        VersionGet,
        End,
    };

    using Abstract::versionGet;

    // The whole reply becomes `jResponse`, also when it reports a failure.
    Cli& controlListGet(Json::Value& jResponse);
    // The reply holds "versions": [{"name", "number", "date"}, ...].
    Cli& versionGet(Json::Value& jResponse);
};

}  // namespace rest
