/*
 * load sends the file name and the isLsb flag, then fills config.metaData from the reply's
 * "metadata" record.
 */
#include "rest/image.h"

#include "rest/query.h"

namespace rest {

Image& Image::load(const std::string& filename, Config& config)
{
    REST_QUERY(Load).put("file.name", filename).put("is.lsb", config.isLsb).send().getRecord("metadata", config.metaData);
    return *this;
}

}  // namespace rest
