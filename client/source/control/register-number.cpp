/*
 * Parses an unsigned register number from text in the given base, accepting a 0x or 0X prefix only
 * in base 16, and gives nothing for empty text, a foreign digit or a value above 32 bits.
 */
#include "control/register-number.h"

#include <QStringRef>

#include <limits>

std::optional<uint32_t> registerNumber(const QString& text, int base)
{
    QStringRef digits(&text);
    if (base == 16 && (digits.startsWith("0x") || digits.startsWith("0X"))) {
        digits = digits.mid(2);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const QChar c : digits) {
        // Starting at base marks any character that is not a hex digit as invalid, so it fails the
        // check below whatever the base.
        int digit = base;
        if (c >= '0' && c <= '9') {
            digit = c.unicode() - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c.unicode() - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c.unicode() - 'A' + 10;
        }
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checked after every digit in 64 bits, before anything can wrap: "4294967296" in base 10
        // fails on its last digit.
        if (value > std::numeric_limits<uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}
