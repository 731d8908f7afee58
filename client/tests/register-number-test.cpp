#include "control/register-number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

struct Reading {
    const char* text;
    int base;
    std::optional<uint32_t> expected;
};

TEST(RegisterNumber, ReadsStrictlyInEachBase)
{
    const Reading readings[] = {
        // Hexadecimal: either case, with or without the prefix.
        {"1f", 16, 0x1Fu},
        {"1F", 16, 0x1Fu},
        {"0x1f", 16, 0x1Fu},
        {"0X1F", 16, 0x1Fu},
        {"0", 16, 0u},
        {"00000000ffffffff", 16, 0xFFFFFFFFu},
        {"FFFFFFFF", 16, 0xFFFFFFFFu},
        {"100000000", 16, std::nullopt},
        {"0x", 16, std::nullopt},
        {"0x0x1", 16, std::nullopt},
        {"1g", 16, std::nullopt},
        // Decimal: no prefix, no hexadecimal digits.
        {"255", 10, 255u},
        {"4294967295", 10, 0xFFFFFFFFu},
        {"4294967296", 10, std::nullopt},
        {"99999999999999999999", 10, std::nullopt},
        {"0x10", 10, std::nullopt},
        {"1a", 10, std::nullopt},
        // Binary: only 0 and 1.
        {"101", 2, 5u},
        {"11111111111111111111111111111111", 2, 0xFFFFFFFFu},
        {"100000000000000000000000000000000", 2, std::nullopt},
        {"102", 2, std::nullopt},
        {"0x1", 2, std::nullopt},
        // Never 0 for what is not a number.
        {"", 16, std::nullopt},
        {"", 10, std::nullopt},
        {" 1", 10, std::nullopt},
        {"1 ", 16, std::nullopt},
        {"-1", 10, std::nullopt},
        {"+1", 10, std::nullopt},
        {"1.0", 10, std::nullopt},
        // Digits of other scripts are not ours to read.
        {"\xd9\xa1", 10, std::nullopt},
    };
    for (const Reading& reading : readings) {
        EXPECT_EQ(registerNumber(QString::fromUtf8(reading.text), reading.base), reading.expected)
            << '"' << reading.text << "\" in base " << reading.base;
    }
}

}  // namespace
