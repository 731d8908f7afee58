#pragma once

#include <cstdint>

namespace rest {

// A flag inside a record that travels to and from the board: one byte,
// 0 for false and anything else for true.
//
// A plain `bool` must only ever hold 0 or 1; a board that sends 2 (or any
// other byte) in a flag would make reading it undefined. `Bool` keeps the
// raw byte and decides when it is read, so every byte pattern the board
// sends is a valid value. It converts to and from `bool` implicitly, is one
// byte wide with alignment 1, and is trivially copyable, so records keep
// their layout and still travel as their bytes. Value-initialised
// (`Bool flag{}` or as part of `Config config{}`) it is false.
class Bool {
public:
    Bool() = default;
    constexpr Bool(bool value) : byte(value ? 1 : 0) {}

    constexpr operator bool() const { return byte != 0; }

private:
    uint8_t byte;
};

static_assert(sizeof(Bool) == 1 && alignof(Bool) == 1, "a flag is one byte");

}  // namespace rest
