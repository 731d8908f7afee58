#include "http/url-encoder.h"

#include <stdexcept>

namespace t_transfer::http {

std::string UrlEncoder::path(const std::string& text)
{
    return text;
}

std::string UrlEncoder::queryValue(const std::string& text)
{
    return text;
}

std::string UrlEncoder::origin(const std::string& host, const std::string& port)
{
    return "http://" + host + ":" + port;
}

}  // namespace t_transfer::http
