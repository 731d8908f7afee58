#include "base64.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace t_common {

namespace {

constexpr char base64_chars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789+/";

// The two characters of every 12-bit value, so that a group of three bytes
// takes two look-ups.
struct PairTable {
    std::array<char, 2 * 4096> pairs{};

    constexpr PairTable()
    {
        for (std::size_t i = 0; i < 4096; ++i) {
            pairs[2 * i] = base64_chars[i >> 6];
            pairs[2 * i + 1] = base64_chars[i & 0x3F];
        }
    }
};

// Decoding: for each character position in a group of four, the bits it
// adds to the three bytes (byte 0 in the low eight bits). A character
// outside the alphabet sets Invalid instead. Built from the alphabet, so
// it depends on neither the locale nor the signedness of char.
constexpr uint32_t Invalid = 0x01000000;

struct DecodeTables {
    std::array<uint32_t, 256> at[4]{};

    constexpr DecodeTables()
    {
        for (auto& table : at) {
            for (auto& bits : table) {
                bits = Invalid;
            }
        }
        for (uint32_t v = 0; v < 64; ++v) {
            const auto c = static_cast<unsigned char>(base64_chars[v]);
            at[0][c] = v << 2;
            at[1][c] = (v >> 4) | ((v & 0x0F) << 12);
            at[2][c] = ((v >> 2) << 8) | ((v & 0x03) << 22);
            at[3][c] = v << 16;
        }
    }
};

constexpr PairTable pairTable;
constexpr DecodeTables decodeTables;

uint32_t bitsOf(int position, char c)
{
    return decodeTables.at[position][static_cast<unsigned char>(c)];
}

std::size_t encodedSize(std::size_t size)
{
    return (size + 2) / 3 * 4;
}

// At most this many bytes come from `length` characters.
std::size_t decodedBound(std::size_t length)
{
    return length / 4 * 3 + 2;
}

void encodeInto(const unsigned char* in, std::size_t size, char* out)
{
    const char* const pairs = pairTable.pairs.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        const char* const high = pairs + 2 * (group >> 12);
        const char* const low = pairs + 2 * (group & 0xFFF);
        out[0] = high[0];
        out[1] = high[1];
        out[2] = low[0];
        out[3] = low[1];
        out += 4;
    }

    // One or two bytes left: the group is filled with zero bytes, and "="
    // stands for each character that carries no bit of the input.
    const std::size_t left = size - i;
    if (left > 0) {
        const uint32_t b0 = in[i];
        const uint32_t b1 = left > 1 ? in[i + 1] : 0;
        out[0] = base64_chars[b0 >> 2];
        out[1] = base64_chars[((b0 & 0x03) << 4) | (b1 >> 4)];
        out[2] = left > 1 ? base64_chars[(b1 & 0x0F) << 2] : '=';
        out[3] = '=';
    }
}

// Decodes the leading run of alphabet characters of [in, in + length) into
// `out`, which has room for decodedBound(length) bytes; returns the number
// of bytes written. A group that is cut short gives the bytes its
// characters fill completely.
std::size_t decodeInto(const char* in, std::size_t length, unsigned char* out)
{
    unsigned char* const start = out;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        const uint32_t bits = bitsOf(0, in[i]) | bitsOf(1, in[i + 1]) | bitsOf(2, in[i + 2]) | bitsOf(3, in[i + 3]);
        if (bits & Invalid) {
            break;
        }
        out[0] = static_cast<unsigned char>(bits);
        out[1] = static_cast<unsigned char>(bits >> 8);
        out[2] = static_cast<unsigned char>(bits >> 16);
        out += 3;
    }

    // The end of the run: fewer than four characters, or a group holding a
    // character outside the alphabet ("=", a line break, anything else).
    uint32_t bits = 0;
    int count = 0;
    for (; i < length && count < 4; ++i, ++count) {
        const uint32_t next = bitsOf(count, in[i]);
        if (next & Invalid) {
            break;
        }
        bits |= next;
    }
    for (int byte = 0; byte < count - 1; ++byte) {
        *out++ = static_cast<unsigned char>(bits >> (8 * byte));
    }
    return static_cast<std::size_t>(out - start);
}

// The number of bytes that the leading run of alphabet characters gives.
std::size_t decodedSize(const char* in, std::size_t length)
{
    std::size_t run = 0;
    while (run < length && !(bitsOf(0, in[run]) & Invalid)) {
        ++run;
    }
    return run / 4 * 3 + (run % 4 > 1 ? run % 4 - 1 : 0);
}

}  // namespace

std::string Base64::encode(const unsigned char* bytes_to_encode, unsigned int in_len)
{
    std::string ret(encodedSize(in_len), '\0');
    encodeInto(bytes_to_encode, in_len, ret.data());
    return ret;
}

std::string Base64::encode(const void* pBuffer, unsigned int len)
{
    return encode(static_cast<const unsigned char*>(pBuffer), len);
}

std::string Base64::decode(const std::string& encoded_string)
{
    std::string ret(decodedBound(encoded_string.size()), '\0');
    ret.resize(decodeInto(encoded_string.data(), encoded_string.size(), reinterpret_cast<unsigned char*>(ret.data())));
    return ret;
}

void Base64::decode(const std::string& value, unsigned char** ppBuffer, unsigned int& len)
{
    // Room for the longest result first, then trimmed to what it gave; at
    // least one byte, so that an empty result is still a buffer to free().
    const std::size_t bound = decodedBound(value.size());
    auto* buffer = static_cast<unsigned char*>(std::calloc(bound, 1));
    if (!buffer) {
        throw std::bad_alloc();
    }
    const std::size_t size = decodeInto(value.data(), value.size(), buffer);
    if (size + 64 < bound) {
        if (void* trimmed = std::realloc(buffer, size == 0 ? 1 : size)) {
            buffer = static_cast<unsigned char*>(trimmed);
        }
    }
    *ppBuffer = buffer;
    len = static_cast<unsigned int>(size);
}

void Base64::decode(const std::string& value, void** ppBuffer, unsigned int& len)
{
    unsigned char* buffer = nullptr;
    decode(value, &buffer, len);
    *ppBuffer = buffer;
}

bool Base64::decodeExact(const std::string& text, void* pBuffer, std::size_t size)
{
    if (decodedSize(text.data(), text.size()) != size) {
        return false;
    }
    decodeInto(text.data(), text.size(), static_cast<unsigned char*>(pBuffer));
    return true;
}

}  // namespace t_common
