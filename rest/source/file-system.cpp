#include "rest/file-system.h"

#include "rest/query.h"

namespace rest {

FileSystem& FileSystem::list(std::vector<std::string>& list, const std::string& extension, const std::string& path)
{
    Json::Value jFiles;
    REST_QUERY(List).put("file.extension", extension).put("path", path).send().get("file.list", jFiles);
    // All names first, so that a reply with a foreign element adds none.
    std::vector<std::string> names;
    for (const Json::Value& jFile : jFiles) {
        names.push_back(jFile.asString());
    }
    list.insert(list.end(), names.begin(), names.end());
    return *this;
}

FileSystem& FileSystem::remove(const std::string& path)
{
    REST_QUERY(Remove).put("path", path).send();
    return *this;
}

}  // namespace rest
