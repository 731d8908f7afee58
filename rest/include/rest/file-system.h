#pragma once

#include "rest/abstract.h"

#include <string>
#include <vector>

namespace rest {

// Files on the board: list a folder, remove a file. Both requests are posted
// to the URL path of their "path".
class REST_API FileSystem : public Abstract {
public:
    enum {
        Begin = Abstract::FileSystem * Abstract::Step,
        List,
        Remove,
        End,
    };

    // Appends the names of the files in the board folder `path` whose
    // extension is `extension` to `list`, behind what it holds.
    FileSystem& list(std::vector<std::string>& list, const std::string& extension, const std::string& path);
    FileSystem& remove(const std::string& path);
};

}  // namespace rest
