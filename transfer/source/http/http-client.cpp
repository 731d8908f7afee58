#include "http/http-client.h"

#include <stdexcept>

namespace t_transfer::http {

Client::Client(Json::Value& configuration, const Timing& timing)
    : abstract::Client(configuration), ip(configuration["ip"].asString()), port(configuration["port"].asString()),
      timing(timing)
{
}

Client::~Client() = default;

Client& Client::configGet(Json::Value& jConfig)
{
    jConfig["ip"] = ip;
    jConfig["port"] = port;
    return *this;
}

Client& Client::configSet(const Json::Value& jConfig)
{
    ip = jConfig["ip"].asString();
    port = jConfig["port"].asString();
    return *this;
}

Client& Client::fileDownload(const Json::Value&)
{
    throw std::logic_error("fileDownload failed: not built yet");
}

Client& Client::fileUpload(const Json::Value&)
{
    throw std::logic_error("fileUpload failed: not built yet");
}

Client& Client::request(const Json::Value&, Json::Value&, int32_t)
{
    throw std::logic_error("request failed: not built yet");
}

Client& Client::request(const Json::Value&, const std::function<void(Json::Value)>&, int32_t)
{
    throw std::logic_error("request failed: not built yet");
}

std::string Client::filenameGetFromUrl(const std::string& url)
{
    const auto slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return name.empty() ? "index.html" : name;
}

}  // namespace t_transfer::http
