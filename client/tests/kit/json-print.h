#pragma once

// Lets GoogleTest print JSON documents (requests, replies) in failure
// messages as their compact text instead of their bytes; a document of more
// than a few kilobytes is shown as far as that, "..." after it.

#include "json-app.h"

#include <json/value.h>

#include <ostream>
#include <string>

namespace Json {

inline void PrintTo(const Value& value, std::ostream* pStream)
{
    constexpr size_t shownMax = 4096;
    const std::string text = t_common::JsonApp::toString(value, "", shownMax + 1);
    *pStream << (text.size() > shownMax ? text.substr(0, shownMax) + "..." : text);
}

}  // namespace Json
