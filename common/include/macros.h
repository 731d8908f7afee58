#pragma once

#include "workbase-export.h"

#include <string>

// Builds the "function" text of a request from the calling method:
// the qualified method name followed by "()" when it takes no parameters,
// otherwise by "(...)". `function` is the bare name (__func__), and
// `prettyFunction` the full signature (__PRETTY_FUNCTION__).
WORKBASE_API std::string computeMethodName(const std::string& function, const std::string& prettyFunction);

// The "function" text of the method this expands in, worked out on the
// first call and kept (it is on the path of every request).
#define METHOD_NAME                                                                            \
    ([](const char* function, const char* prettyFunction) -> const std::string& {               \
        static const std::string name = computeMethodName(function, prettyFunction);            \
        return name;                                                                            \
    }(__func__, __PRETTY_FUNCTION__))
