#pragma once

#include <cstring>
#include <string>

namespace rest::test {

// The bytes of a record as they lie in memory.
template <typename T>
std::string bytesOfRecord(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Sets every byte of a record, padding included, to `byte`, to show what a
// read left untouched. (Filled in place: a copy need not keep the padding.)
template <typename T>
void recordFill(T& record, unsigned char byte)
{
    std::memset(static_cast<void*>(&record), byte, sizeof record);
}

}  // namespace rest::test
