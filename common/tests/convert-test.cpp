/*
 * Checks hex2Int, which reads the hex digits after the first 0x or 0X in a text, or from the
 * text's start when there is no prefix. Also checks int2Hex, which writes lower-case hex after a
 * 0x prefix.
 */
#include "convert.h"

#include <gtest/gtest.h>

using t_common::Convert;

TEST(Convert, Hex2Int)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0xFF", 255},
        {"0xff", 255},
        {"ff", 255},
        {"FF", 255},
        {"reg 0XfF", 255},        // upper-case prefix and words before it
        {"value=0xff;", 255},
        {"0x1A2b", 0x1a2b},
        {"0x7fffffff", 2147483647},
        {"0x80000000", 2147483647},  // clamped
        {"0xffffffffff", 2147483647},
        {"12zz", 0x12},           // stops at the first non-digit
        {"", 0},
        {"zz", 0},
        {"0x", 0},
    };
    // Values above 0x7fffffff are clamped to INT32_MAX, text without hex digits gives 0, and
    // "12zz" stops at the first z, giving 0x12.
    for (const auto& c : cases) {
        EXPECT_EQ(Convert::hex2Int(c.text), c.value) << c.text;
    }
}

TEST(Convert, Hex2IntLeavesTheCallersTextAlone)
{
    const std::string text = "0XAB";
    EXPECT_EQ(Convert::hex2Int(text), 0xab);
    EXPECT_EQ(text, "0XAB");
}

TEST(Convert, Int2Hex)
{
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0x0"},
        {255, "0xff"},
        {0x1000, "0x1000"},
        {-1, "0xffffffff"},
        {INT32_MIN, "0x80000000"},
        {INT32_MAX, "0x7fffffff"},
    };
    for (const auto& c : cases) {
        // No leading zeros are written, and negative values print as their 32-bit two's
        // complement, so the signed and unsigned overloads give the same text.
        EXPECT_EQ(Convert::int2Hex(c.value), c.text) << c.value;
        EXPECT_EQ(Convert::int2Hex(static_cast<uint32_t>(c.value)), c.text) << c.value;
    }
}
