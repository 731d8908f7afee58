#pragma once

#include "transfer-export.h"

#include <string>

namespace t_transfer::http {

// Percent-encoding of the parts of a URL that come from outside: every byte
// except the unreserved characters of RFC 3986 (letters, digits, "-", ".",
// "_", "~") and "/" becomes "%" and two upper-case hex digits, so that a
// name with "&", "#", "?", "%" or blanks cannot change the request. Text
// holding CR, LF or NUL is refused with std::invalid_argument.
class TRANSFER_API UrlEncoder {
public:
    // A URL path: "/" stays as the separator between segments.
    static std::string path(const std::string& text);
    // A query value ("/" stays too; it has no meaning there).
    static std::string queryValue(const std::string& text);
    // "http://" + host + ":" + port; raises std::invalid_argument when the
    // host is empty or holds "/", "?", "#", "@" or blanks, or the port is
    // not a number from 1 to 65535.
    static std::string origin(const std::string& host, const std::string& port);
};

}  // namespace t_transfer::http
