/*
 * Keeps a fixed-size record of raw bytes that is filled and read as little-endian fields at given
 * offsets, and converts it to and from base64 text. Every writer goes through put and every reader
 * through at, and both first call check, which throws std::out_of_range for a field that would run
 * past the record. Writers return the record itself, so calls can be chained. Floats are stored by
 * their bit pattern.
 */
#include "board-sim/bytes.h"

#include "base64.h"

#include <cstring>
#include <stdexcept>

namespace board_sim {

Bytes::Bytes(size_t size) : data(size, '\0') {}

Bytes Bytes::fromBase64(const std::string& text)
{
    Bytes bytes;
    bytes.data = t_common::Base64::decode(text);
    return bytes;
}

std::string Bytes::base64() const
{
    return t_common::Base64::encode(data.data(), static_cast<unsigned int>(data.size()));
}

void Bytes::check(size_t offset, size_t width) const
{
    // Testing width against the room left, instead of offset + width against the size, cannot
    // overflow: with 8 bytes, offset 6 and width 4, 4 > 2 throws.
    if (offset > data.size() || width > data.size() - offset) {
        throw std::out_of_range("field at " + std::to_string(offset) + " of " + std::to_string(width) +
                                " bytes outside a record of " + std::to_string(data.size()) + " bytes");
    }
}

Bytes& Bytes::put(size_t offset, uint64_t value, size_t width)
{
    check(offset, width);
    for (size_t i = 0; i < width; ++i) {
        // Least significant byte first: u16 at offset 0 with 0x1234 stores 0x34, then 0x12.
        data[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return *this;
}

uint64_t Bytes::at(size_t offset, size_t width) const
{
    check(offset, width);
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        // The cast through unsigned char keeps a byte such as 0xFF from sign-extending into the
        // higher bits.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
    }
    return value;
}

Bytes& Bytes::u8(size_t offset, uint8_t value)
{
    return put(offset, value, 1);
}

Bytes& Bytes::u16(size_t offset, uint16_t value)
{
    return put(offset, value, 2);
}

Bytes& Bytes::u32(size_t offset, uint32_t value)
{
    return put(offset, value, 4);
}

Bytes& Bytes::i32(size_t offset, int32_t value)
{
    return put(offset, static_cast<uint32_t>(value), 4);
}

Bytes& Bytes::u64(size_t offset, uint64_t value)
{
    return put(offset, value, 8);
}

Bytes& Bytes::f32(size_t offset, float value)
{
    uint32_t bits = 0;
    // The float's bits are copied unchanged, so NaN payloads and negative zero survive a round
    // trip through f32At.
    std::memcpy(&bits, &value, sizeof bits);
    return put(offset, bits, 4);
}

Bytes& Bytes::f64(size_t offset, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return put(offset, bits, 8);
}

Bytes& Bytes::text(size_t offset, size_t width, const std::string& value)
{
    check(offset, width);
    // One byte is always left for the terminating zero: width 4 with "hello" stores "hel" and a
    // zero, and width 0 writes nothing.
    const size_t length = width == 0 ? 0 : std::min(value.size(), width - 1);
    std::memset(&data[offset], 0, width);
    std::memcpy(&data[offset], value.data(), length);
    return *this;
}

uint8_t Bytes::u8At(size_t offset) const
{
    return static_cast<uint8_t>(at(offset, 1));
}

uint32_t Bytes::u32At(size_t offset) const
{
    return static_cast<uint32_t>(at(offset, 4));
}

int32_t Bytes::i32At(size_t offset) const
{
    // The 32 bits are read back as two's complement, so 0xFFFFFFFF gives -1, matching what i32
    // stored.
    return static_cast<int32_t>(static_cast<uint32_t>(at(offset, 4)));
}

float Bytes::f32At(size_t offset) const
{
    const uint32_t bits = static_cast<uint32_t>(at(offset, 4));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace board_sim
