/*
 * Checks the URL encoding helpers against fixed examples: path and query-value escaping follow one
 * rule, text containing CR, LF or NUL throws, and origins are built as http URLs.
 */
#include "http/url-encoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using t_transfer::http::UrlEncoder;

TEST(UrlEncoderTest, PercentEncodesAllButUnreservedCharactersAndSlash)
{
    // Escapes use uppercase hex and cover each byte of multibyte UTF-8 text. The percent sign is
    // escaped too, so "%2F" becomes "%252F" rather than passing through.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"/tmp/dir/", "/tmp/dir/"},
        {"a b", "a%20b"},
        {"a&b=c", "a%26b%3Dc"},
        {"x?y#z", "x%3Fy%23z"},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {"a+b", "a%2Bb"},
        {"semi;colon:at@", "semi%3Bcolon%3Aat%40"},
        {"tab\there", "tab%09here"},
        {"back\\slash", "back%5Cslash"},
        {"\x7f", "%7F"},
        {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},
        {"quote\"'<>", "quote%22%27%3C%3E"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(encoded, UrlEncoder::path(text)) << text;
        // Both encoders must give identical output, so a slash is also kept unescaped in query
        // values.
        EXPECT_EQ(encoded, UrlEncoder::queryValue(text)) << text;
    }
}

TEST(UrlEncoderTest, RefusesLineBreaksAndZeroBytes)
{
    // The explicit length 3 is needed because the literal constructor would stop at the NUL.
    for (const std::string& text : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_THROW(UrlEncoder::path(text), std::invalid_argument);
        EXPECT_THROW(UrlEncoder::queryValue(text), std::invalid_argument);
    }
}

TEST(UrlEncoderTest, OriginOfHostAndPort)
{
    EXPECT_EQ("http://127.0.0.1:8080", UrlEncoder::origin("127.0.0.1", "8080"));
    EXPECT_EQ("http://board.local:1", UrlEncoder::origin("board.local", "1"));
    EXPECT_EQ("http://[::1]:65535", UrlEncoder::origin("::1", "65535"));
    // A host that is already bracketed is not bracketed again.
    EXPECT_EQ("http://[::1]:80", UrlEncoder::origin("[::1]", "80"));
}
