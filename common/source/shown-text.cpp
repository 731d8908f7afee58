/*
 * Makes arbitrary bytes safe to show, walking the text one UTF-8 sequence at a time through
 * sequenceLength(). Line escapes NUL, every other C0 control and DEL; Lines does the same but
 * keeps newline, carriage return and tab; both also escape the C1 controls and the bidirectional
 * controls that bidiControl() finds. Cut copies the bytes unchanged. In every form, a result
 * longer than maxBytes is cut on a sequence boundary and ends with cutMark. hasBidiControl() uses
 * the same two helpers only to detect those controls.
 */
#include "shown-text.h"

#include <cstdio>

namespace t_common {

namespace {

// The length of the UTF-8 sequence that starts `text` at `at`; 1 for a
// byte that starts none (it stands alone).
size_t sequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Lead bytes F0 to F4 start four bytes, E0 to EF three and C2 to DF two; ASCII, continuation
    // bytes, C0, C1 and F5 to FF each stand alone.
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? (lead <= 0xEF ? 3 : 1)
                                                     : lead >= 0xC2 ? 2
                                                                    : 1;
    // A sequence cut short by the text's end is taken byte by byte.
    if (length == 1 || at + length > text.size()) {
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx, or the lead stands alone.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// The code point of a bidirectional control at `sequence`, or 0.
unsigned bidiControl(std::string_view sequence)
{
    if (sequence.size() != 3 || static_cast<unsigned char>(sequence[0]) != 0xE2) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(sequence[1]);
    const auto third = static_cast<unsigned char>(sequence[2]);
    // The lead E2 supplies the 0x2000 bits: for E2 80 AE, 0x2000 | 0 << 6 | 0x2E = 0x202E, which
    // is in the embedding range U+202A to U+202E; U+2066 to U+2069 are the isolates.
    const unsigned codePoint = 0x2000u | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    const bool isEmbedding = codePoint >= 0x202A && codePoint <= 0x202E;
    const bool isIsolate = codePoint >= 0x2066 && codePoint <= 0x2069;
    return isEmbedding || isIsolate ? codePoint : 0;
}

}  // namespace

std::string ShownText::line(std::string_view text, size_t maxBytes)
{
    return shown(text, maxBytes, Form::Line);
}

std::string ShownText::lines(std::string_view text, size_t maxBytes)
{
    return shown(text, maxBytes, Form::Lines);
}

std::string ShownText::cut(std::string_view text, size_t maxBytes)
{
    return shown(text, maxBytes, Form::Cut);
}

bool ShownText::hasBidiControl(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (bidiControl(text.substr(at, length)) != 0) {
            return true;
        }
        at += length;
    }
    return false;
}

std::string ShownText::shown(std::string_view text, size_t maxBytes, Form form)
{
    // Cut changes no bytes, so text that fits is returned whole, without the scan.
    if (form == Form::Cut && text.size() <= maxBytes) {
        return std::string(text);
    }
    std::string out;
    // Where the text is cut if it turns out too long: the last place after
    // which the cut mark still fits.
    size_t cutAt = 0;
    char escaped[12];
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        const std::string_view sequence = text.substr(at, length);
        const auto byte = static_cast<unsigned char>(sequence[0]);
        at += length;

        // This is taken before the next piece is added, so a cut never splits a UTF-8 sequence or
        // an escape; when maxBytes is smaller than cutMark, cutAt stays 0 and the result is
        // cutMark alone.
        if (out.size() + cutMark.size() <= maxBytes) {
            cutAt = out.size();
        }
        const bool isKeptLineBreak = form == Form::Lines && (byte == '\n' || byte == '\r' || byte == '\t');
        if (form == Form::Cut) {
            out += sequence;
        } else if (byte == 0) {
            out += "\\0";
        } else if ((byte < 0x20 || byte == 0x7F) && !isKeptLineBreak) {
            // A byte such as 0x1B becomes the four characters \x1b; the 12-byte buffer holds the
            // longest escape and its terminator.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else if (byte == 0xC2 && length == 2 && static_cast<unsigned char>(sequence[1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls (U+009B starts a terminal
            // command as ESC [ does).
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(sequence[1]));
            out += escaped;
        } else if (const unsigned codePoint = bidiControl(sequence)) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", codePoint);
            out += escaped;
        } else {
            out += sequence;
        }
        if (out.size() > maxBytes) {
            out.resize(cutAt);
            out += cutMark;
            return out;
        }
    }
    return out;
}

}  // namespace t_common
