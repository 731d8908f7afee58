#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace board_sim {

// The bytes of a record as the board lays it out: little-endian fields at
// fixed offsets, everything else zero. The board builds its replies with it
// and reads the records that clients send.
class Bytes {
public:
    // `size` zero bytes.
    explicit Bytes(size_t size = 0);
    // The decoded Base64 text (which may have any length).
    static Bytes fromBase64(const std::string& text);

    size_t size() const { return data.size(); }
    const std::string& bytes() const { return data; }
    std::string base64() const;

    // Writers; each raises std::out_of_range when the field does not fit.
    Bytes& u8(size_t offset, uint8_t value);
    Bytes& u16(size_t offset, uint16_t value);
    Bytes& u32(size_t offset, uint32_t value);
    Bytes& i32(size_t offset, int32_t value);
    Bytes& u64(size_t offset, uint64_t value);
    Bytes& f32(size_t offset, float value);
    Bytes& f64(size_t offset, double value);
    // `text` in a field of `width` bytes, cut to leave at least one NUL.
    Bytes& text(size_t offset, size_t width, const std::string& text);

    uint8_t u8At(size_t offset) const;
    uint32_t u32At(size_t offset) const;
    int32_t i32At(size_t offset) const;
    float f32At(size_t offset) const;

private:
    void check(size_t offset, size_t width) const;
    Bytes& put(size_t offset, uint64_t value, size_t width);
    uint64_t at(size_t offset, size_t width) const;

    std::string data;
};

}  // namespace board_sim
