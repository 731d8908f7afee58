#pragma once

#include <cstddef>
#include <string>

namespace bench {

// Base64 as anyone would write it in a few minutes: one look-up table per
// direction, one character at a time, into a buffer of the final size. The
// peer of t_common::Base64 in the benchmarks.
class PlainBase64 {
public:
    static std::string encode(const unsigned char* bytes, std::size_t size);
    // Decodes up to the first character outside the alphabet.
    static std::string decode(const std::string& text);
    // Into `out`, which has room for text.size() / 4 * 3 + 2 bytes; returns
    // the number of bytes written.
    static std::size_t decode(const std::string& text, unsigned char* out);
};

}  // namespace bench
