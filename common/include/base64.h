#pragma once

#include "exception.h"
#include "workbase-export.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

namespace t_common {

// Base64 (RFC 4648 alphabet, "=" fill, no line breaks) of byte buffers and of
// whole fixed-layout records.
class WORKBASE_API Base64 {
public:
    static std::string encode(const unsigned char* bytes_to_encode, unsigned int in_len);
    static std::string encode(const void* pBuffer, unsigned int len);

    // Decodes the leading run of alphabet characters; the first character
    // outside the alphabet ("=", a line break, a blank, anything else) ends it.
    static std::string decode(const std::string& encoded_string);

    // Same, into a new buffer from calloc that the caller releases with free().
    static void decode(const std::string& value, unsigned char** ppBuffer, unsigned int& len);
    static void decode(const std::string& value, void** ppBuffer, unsigned int& len);

    // Decodes into the `size` bytes at `pBuffer` when the text gives exactly
    // that many bytes; otherwise returns false and writes nothing.
    static bool decodeExact(const std::string& text, void* pBuffer, std::size_t size);

    // The Base64 text of the sizeof(T) bytes of a record. The record is
    // read in place: a copy may leave its padding bytes undefined, and those
    // bytes travel too.
    template <typename T>
    static std::string encode(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "records travel as their bytes");
        return encode(static_cast<const void*>(&value), static_cast<unsigned int>(sizeof(T)));
    }

    // Decodes a record; a text that does not give exactly sizeof(T) bytes
    // raises LogicError 6 and leaves `value` unchanged.
    template <typename T>
    static void decode(const std::string& text, T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "records travel as their bytes");
        if (!decodeExact(text, static_cast<void*>(&value), sizeof(T))) {
            throw LogicError(6, "Base64 decode failed: object size not match");
        }
    }
};

}  // namespace t_common
