#include "base64.h"

#include <cstdlib>
#include <new>

namespace t_common {

namespace {

const std::string base64_chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789+/";

// 6-bit value of each byte, or -1 outside the alphabet. Built from the
// alphabet itself, so it depends on neither the locale nor the signedness
// of char.
struct DecodeTable {
    signed char value[256];

    DecodeTable()
    {
        for (auto& v : value) {
            v = -1;
        }
        for (std::size_t i = 0; i < base64_chars.size(); ++i) {
            value[static_cast<unsigned char>(base64_chars[i])] = static_cast<signed char>(i);
        }
    }
};

int sextet(char c)
{
    static const DecodeTable table;
    return table.value[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64::encode(const unsigned char* bytes_to_encode, unsigned int in_len)
{
    std::string ret;
    ret.reserve((static_cast<std::size_t>(in_len) + 2) / 3 * 4);

    unsigned int i = 0;
    for (; i + 3 <= in_len; i += 3) {
        const unsigned char b0 = bytes_to_encode[i];
        const unsigned char b1 = bytes_to_encode[i + 1];
        const unsigned char b2 = bytes_to_encode[i + 2];
        ret += base64_chars[b0 >> 2];
        ret += base64_chars[((b0 & 0x03) << 4) | (b1 >> 4)];
        ret += base64_chars[((b1 & 0x0F) << 2) | (b2 >> 6)];
        ret += base64_chars[b2 & 0x3F];
    }

    const unsigned int left = in_len - i;
    if (left > 0) {
        const unsigned char b0 = bytes_to_encode[i];
        const unsigned char b1 = left > 1 ? bytes_to_encode[i + 1] : 0;
        ret += base64_chars[b0 >> 2];
        ret += base64_chars[((b0 & 0x03) << 4) | (b1 >> 4)];
        if (left > 1) {
            ret += base64_chars[(b1 & 0x0F) << 2];
        } else {
            ret += '=';
        }
        ret += '=';
    }
    return ret;
}

std::string Base64::encode(const void* pBuffer, unsigned int len)
{
    return encode(static_cast<const unsigned char*>(pBuffer), len);
}

std::string Base64::decode(const std::string& encoded_string)
{
    std::string ret;
    ret.reserve(encoded_string.size() / 4 * 3 + 2);

    int c[4];
    int n = 0;
    for (const char ch : encoded_string) {
        const int value = sextet(ch);  // "=" is outside the table too
        if (value < 0) {
            break;
        }
        c[n++] = value;
        if (n == 4) {
            ret += static_cast<char>((c[0] << 2) | ((c[1] & 0x30) >> 4));
            ret += static_cast<char>(((c[1] & 0x0F) << 4) | ((c[2] & 0x3C) >> 2));
            ret += static_cast<char>(((c[2] & 0x03) << 6) | c[3]);
            n = 0;
        }
    }

    if (n >= 2) {
        ret += static_cast<char>((c[0] << 2) | ((c[1] & 0x30) >> 4));
    }
    if (n == 3) {
        ret += static_cast<char>(((c[1] & 0x0F) << 4) | ((c[2] & 0x3C) >> 2));
    }
    return ret;
}

void Base64::decode(const std::string& value, unsigned char** ppBuffer, unsigned int& len)
{
    const std::string bytes = decode(value);
    // At least one byte, so that an empty result is still a buffer to free().
    void* buffer = std::calloc(bytes.empty() ? 1 : bytes.size(), 1);
    if (!buffer) {
        throw std::bad_alloc();
    }
    if (!bytes.empty()) {
        std::memcpy(buffer, bytes.data(), bytes.size());
    }
    *ppBuffer = static_cast<unsigned char*>(buffer);
    len = static_cast<unsigned int>(bytes.size());
}

void Base64::decode(const std::string& value, void** ppBuffer, unsigned int& len)
{
    unsigned char* buffer = nullptr;
    decode(value, &buffer, len);
    *ppBuffer = buffer;
}

}  // namespace t_common
