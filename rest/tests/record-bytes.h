#pragma once

#include <cstring>
#include <new>
#include <string>
#include <utility>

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

// Builds a T from `arguments` over storage whose every byte is `byte`, as a
// variable on the stack finds it, and hands it to `check`: shows which
// bytes, padding included, a constructor leaves as they were.
template <typename T, typename Check, typename... Arguments>
void builtOverFill(unsigned char byte, Check check, Arguments&&... arguments)
{
    alignas(T) unsigned char storage[sizeof(T)];
    std::memset(storage, byte, sizeof storage);
    T* pObject = new (storage) T(std::forward<Arguments>(arguments)...);
    check(static_cast<const T&>(*pObject));
    pObject->~T();
}

}  // namespace rest::test
