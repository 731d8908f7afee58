#include "number-text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace t_json::text {

namespace {

// Skips white space and one optional sign; tells whether it was a minus.
const char* signSkip(const char* p, const char* end, bool& isNegative)
{
    while (p < end && isSpace(*p)) {
        ++p;
    }
    isNegative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        isNegative = *p == '-';
        ++p;
    }
    return p;
}

// Reads the leading digits; `isOverflow` is set when they exceed 64 bits,
// `digitsEnd` just behind them (null when there are none).
uint64_t digitsRead(const char* p, const char* end, bool& isOverflow, const char*& digitsEnd)
{
    uint64_t result = 0;
    isOverflow = false;
    const char* const first = p;
    for (; p < end && isDigit(*p); ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (result > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            isOverflow = true;
        } else {
            result = result * 10 + digit;
        }
    }
    digitsEnd = p == first ? nullptr : p;
    return result;
}

// Whether digits were read, in range, and they run to `end`.
void exactSet(bool* pIsExact, bool isOverflow, const char* digitsEnd, const char* end)
{
    if (pIsExact != nullptr) {
        *pIsExact = !isOverflow && digitsEnd == end;
    }
}

}  // namespace

int64_t signedFromText(const char* begin, const char* end, bool* pIsExact)
{
    bool isNegative = false;
    bool isOverflow = false;
    const char* digitsEnd = nullptr;
    const uint64_t magnitude = digitsRead(signSkip(begin, end, isNegative), end, isOverflow, digitsEnd);
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (isNegative ? 1 : 0);
    exactSet(pIsExact, isOverflow || magnitude > limit, digitsEnd, end);
    if (isOverflow || magnitude > limit) {
        return isNegative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    if (isNegative) {
        return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(magnitude);
}

uint64_t unsignedFromText(const char* begin, const char* end, bool* pIsExact)
{
    bool isNegative = false;
    bool isOverflow = false;
    const char* digitsEnd = nullptr;
    const uint64_t magnitude = digitsRead(signSkip(begin, end, isNegative), end, isOverflow, digitsEnd);
    // A minus gives the two's complement: another number (0 stays 0).
    exactSet(pIsExact, isOverflow || (isNegative && magnitude != 0), digitsEnd, end);
    if (isOverflow) {
        return std::numeric_limits<uint64_t>::max();
    }
    return isNegative ? 0 - magnitude : magnitude;
}

double doubleFromText(const char* begin, const char* end, bool* pIsExact)
{
    if (pIsExact != nullptr) {
        *pIsExact = false;
    }
    bool isNegative = false;
    const char* const first = signSkip(begin, end, isNegative);

    // The extent of a decimal number: digits, an optional fraction and an
    // optional exponent that has at least one digit. Decimal exponent of the
    // first significant digit, for telling overflow from underflow.
    const char* p = first;
    int64_t leadExponent = 0;
    bool isSignificant = false;
    int mantissaDigits = 0;
    for (; p < end && isDigit(*p); ++p, ++mantissaDigits) {
        if (isSignificant) {
            ++leadExponent;
        } else if (*p != '0') {
            isSignificant = true;
        }
    }
    if (p < end && *p == '.') {
        ++p;
        for (; p < end && isDigit(*p); ++p, ++mantissaDigits) {
            if (!isSignificant) {
                --leadExponent;
                isSignificant = *p != '0';
            }
        }
    }
    if (mantissaDigits == 0) {
        return 0.0;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool isExponentNegative = false;
        if (q < end && (*q == '-' || *q == '+')) {
            isExponentNegative = *q == '-';
            ++q;
        }
        if (q < end && isDigit(*q)) {
            int64_t exponent = 0;
            for (; q < end && isDigit(*q); ++q) {
                if (exponent < 1000000000) {
                    exponent = exponent * 10 + (*q - '0');
                }
            }
            leadExponent += isExponentNegative ? -exponent : exponent;
            p = q;
        }
    }

    double value = 0.0;
    const std::from_chars_result result = std::from_chars(first, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = leadExponent >= 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    } else if (pIsExact != nullptr) {
        // Digits beyond a double's precision still give the nearest double,
        // which is written back as the same number; a number beyond the
        // range of a double, or characters after it, are not kept.
        *pIsExact = result.ptr == end;
    }
    return isNegative ? -value : value;
}

std::string doubleToText(double value, int precision)
{
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

std::string doubleToExactText(double value)
{
    std::string text;
    for (int precision = 6; precision <= std::numeric_limits<double>::max_digits10; ++precision) {
        text = doubleToText(value, precision);
        // Strict: a text beyond the largest double does not count, even
        // though the reader would take it as the largest double.
        double reread = 0;
        const std::from_chars_result result =
            std::from_chars(text.data(), text.data() + text.size(), reread, std::chars_format::general);
        if (result.ec == std::errc() && reread == value) {
            break;
        }
    }
    return text;
}

bool isEscaped(const char* begin, const char* p)
{
    bool isEscaped = false;
    while (p > begin && *--p == '\\') {
        isEscaped = !isEscaped;
    }
    return isEscaped;
}

}  // namespace t_json::text
