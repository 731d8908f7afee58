#include "http/url-encoder.h"

#include <cstdlib>
#include <stdexcept>

namespace t_transfer::http {

namespace {

// Only ASCII letters, digits and - . _ ~ pass, so each byte of a multi-byte UTF-8 character is
// escaped on its own.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string encode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char character : text) {
        // The cast to unsigned char keeps bytes from 0x80 up positive, so the shifts below index
        // hex[] with 0 to 15.
        const auto c = static_cast<unsigned char>(character);
        if (c == '\r' || c == '\n' || c == '\0') {
            throw std::invalid_argument("URL text refused: it holds a line break or a zero byte");
        }
        if (isUnreserved(c) || c == '/') {
            encoded += character;
        } else {
            encoded += '%';
            // Example: '&' is 0x26, giving hex[2] and hex[6], so "%26"; a space gives "%20".
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

std::string UrlEncoder::path(const std::string& text)
{
    return encode(text);
}

std::string UrlEncoder::queryValue(const std::string& text)
{
    return encode(text);
}

std::string UrlEncoder::origin(const std::string& host, const std::string& port)
{
    if (host.empty()) {
        throw std::invalid_argument("Server address is empty");
    }
    for (const char c : host) {
        if (c == '/' || c == '?' || c == '#' || c == '@' || static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            throw std::invalid_argument("Server address [" + host + "] is not a host name or address");
        }
    }

    // Digits only, one to five of them, so strtol never sees a sign and never overflows; "", "80a"
    // and "-1" stay 0 and fail the range check.
    bool isNumber = !port.empty() && port.size() <= 5;
    for (const char c : port) {
        isNumber = isNumber && c >= '0' && c <= '9';
    }
    const long number = isNumber ? std::strtol(port.c_str(), nullptr, 10) : 0;
    if (number < 1 || number > 65535) {
        throw std::invalid_argument("Server port [" + port + "] is not a number from 1 to 65535");
    }

    // A bare IPv6 address needs its brackets in a URL.
    const bool isIpv6 = host.find(':') != std::string::npos && host.front() != '[';
    return "http://" + (isIpv6 ? "[" + host + "]" : host) + ":" + port;
}

}  // namespace t_transfer::http
