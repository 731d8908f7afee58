#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A number the user typed for a register, read strictly: an unsigned 32-bit
// number in `base` (2, 10 or 16); base 16 takes an optional "0x" or "0X".
// Empty texts, foreign characters (blanks and signs too) and values beyond
// 32 bits give nothing, never 0.
std::optional<uint32_t> registerNumber(const QString& text, int base);
