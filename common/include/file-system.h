#pragma once

#include "workbase-export.h"

#include <list>
#include <string>

namespace t_common {

class WORKBASE_API FileSystem {
public:
    // The text after the last "/" (a backslash is no separator).
    static std::string filenameGetFromPath(const std::string& path);

    static bool isExists(const std::string& name);

    // Appends the names in `path` (all of them for an empty extension, else
    // those whose last suffix equals `extension`) and sorts the whole list.
    // Returns 1 when the folder cannot be opened, 0 otherwise.
    static int ls(std::list<std::string>& list, const std::string& extension, const std::string& path);

    // Creates `dir` and every missing folder on the way to it.
    static void mkdirP(const std::string& dir);

    static std::string pwd();
};

}  // namespace t_common
