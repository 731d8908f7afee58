/*
 * Encodes and decodes standard Base64 with the alphabet below and a 256-entry reverse table built
 * during static initialisation. Encoding writes four characters per three bytes into a string that
 * is already sized and filled with '=', so padding needs no extra step. Decoding gathers six bits
 * per character and emits three bytes every four characters. It stops at the first character
 * outside the alphabet, '=' included.
 */
#include "plain-base64.h"

namespace bench {

namespace {

const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct Table {
    // Holds -1 for every byte outside the alphabet, else that character's index from 0 to 63.
    signed char value[256];

    Table()
    {
        for (signed char& v : value) {
            v = -1;
        }
        for (int i = 0; i < 64; ++i) {
            value[static_cast<unsigned char>(Alphabet[i])] = static_cast<signed char>(i);
        }
    }
};

const Table table;

}  // namespace

std::string PlainBase64::encode(const unsigned char* bytes, std::size_t size)
{
    // For 5 bytes, (5 + 2) / 3 * 4 = 8 characters; the tail below writes three of them and one '='
    // remains.
    std::string text((size + 2) / 3 * 4, '=');
    char* out = &text[0];
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *out++ = Alphabet[group >> 18];
        *out++ = Alphabet[(group >> 12) & 63];
        *out++ = Alphabet[(group >> 6) & 63];
        *out++ = Alphabet[group & 63];
    }
    if (i < size) {
        const unsigned group = (bytes[i] << 16) | (i + 1 < size ? bytes[i + 1] << 8 : 0);
        *out++ = Alphabet[group >> 18];
        *out++ = Alphabet[(group >> 12) & 63];
        if (i + 1 < size) {
            *out = Alphabet[(group >> 6) & 63];
        }
    }
    return text;
}

std::string PlainBase64::decode(const std::string& text)
{
    std::string bytes(text.size() / 4 * 3 + 2, '\0');
    bytes.resize(decode(text, reinterpret_cast<unsigned char*>(&bytes[0])));
    return bytes;
}

std::size_t PlainBase64::decode(const std::string& text, unsigned char* out)
{
    unsigned char* const start = out;
    unsigned group = 0;
    int count = 0;
    for (const char c : text) {
        const int value = table.value[static_cast<unsigned char>(c)];
        if (value < 0) {
            break;
        }
        group = (group << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            *out++ = static_cast<unsigned char>(group >> 16);
            *out++ = static_cast<unsigned char>(group >> 8);
            *out++ = static_cast<unsigned char>(group);
            group = 0;
            count = 0;
        }
    }
    // A leftover of one character holds only six bits, too few for a byte, and is dropped; two
    // characters give one byte and three give two.
    if (count >= 2) {
        group <<= 6 * (4 - count);
        *out++ = static_cast<unsigned char>(group >> 16);
        if (count == 3) {
            *out++ = static_cast<unsigned char>(group >> 8);
        }
    }
    return static_cast<std::size_t>(out - start);
}

}  // namespace bench
