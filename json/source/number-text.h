#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// Number and character handling of the document library. Everything here is
// ASCII only and independent of the C and C++ locales, because the
// application sets the C locale from the environment at start-up.
namespace t_json::text {

// White space as the "C" locale's isspace sees it.
inline bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The longest leading number of [begin, end) after white space, read as a
// standard stream reads it: 0 when there is none, the type's smallest or
// largest value when it is out of range; a minus before an unsigned number
// gives its two's complement. `pIsExact`, when given, tells whether the
// value is the whole of [begin, end) as it stands: a number of the type's
// range and nothing after it (so that writing the value gives the same
// number back).
int64_t signedFromText(const char* begin, const char* end, bool* pIsExact = nullptr);
uint64_t unsignedFromText(const char* begin, const char* end, bool* pIsExact = nullptr);
double doubleFromText(const char* begin, const char* end, bool* pIsExact = nullptr);

// `value` truncated toward zero; NaN gives 0, and values beyond the range of
// T give its smallest or largest value.
template <typename T>
T truncated(double value)
{
    // 2^digits (2^63 or 2^64) is exact as a double and the first value past
    // the largest; min - 1 rounds to min for signed types and is -1 for
    // unsigned ones, the first value that does not truncate into range.
    const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lower = static_cast<double>(std::numeric_limits<T>::min()) - 1.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= upper) {
        return std::numeric_limits<T>::max();
    }
    if (value <= lower) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

// %g-style text with `precision` significant digits ("1" for 1.0,
// "1e-05", "inf", "nan").
std::string doubleToText(double value, int precision);
// The text with the fewest digits, six at least, that reads back as exactly
// `value` (finite values only).
std::string doubleToExactText(double value);

// Whether the character at `p` is escaped by an odd run of backslashes
// directly before it (not looking before `begin`).
bool isEscaped(const char* begin, const char* p);

}  // namespace t_json::text
