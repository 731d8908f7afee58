#pragma once

#include "workbase-export.h"

#include <string>

namespace t_common {

// Something that can name itself and its version (the about dialog lists them).
class WORKBASE_API Version {
public:
    virtual ~Version() = default;
    virtual void versionGet(std::string& name, std::string& number, std::string& date) = 0;
};

}  // namespace t_common
