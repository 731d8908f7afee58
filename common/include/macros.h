#pragma once

#include "workbase-export.h"

#include <string>

// Builds the "function" text of a request from the calling method:
// the qualified method name followed by "()" when it takes no parameters,
// otherwise by "(...)". `function` is the bare name (__func__), and
// `prettyFunction` the full signature (__PRETTY_FUNCTION__).
WORKBASE_API std::string computeMethodName(const std::string& function, const std::string& prettyFunction);

// The "function" text of the method this expands in.
#define METHOD_NAME computeMethodName(__func__, __PRETTY_FUNCTION__)
