#include "json-app.h"

#include "exception.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace t_common {

Json::Value JsonApp::fromString(const std::string& description)
{
    if (description.empty()) {
        return Json::Value();
    }

    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());

    Json::Value value;
    std::string errors;
    const char* begin = description.data();
    if (!reader->parse(begin, begin + description.size(), &value, &errors)) {
        throw LogicError(-1, "Parse JSON failed: errors(" + errors + ")\n");
    }
    return value;
}

std::string JsonApp::toString(const Json::Value& jValue, const std::string& indentation)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    return Json::writeString(builder, jValue);
}

}  // namespace t_common
