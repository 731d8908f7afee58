/*
 * Tests ShownText, which prepares text for display, and BoardLimits' message helpers. line escapes
 * NUL, C0 and C1 controls, DEL, and bidirectional embedding, override and isolate controls, so
 * none of them can change how the surrounding text reads. lines does the same but keeps newline,
 * tab and carriage return, while cut only shortens. A shortened result ends in the mark, stays
 * within its byte limit and never splits a character or an escape. BoardLimits writes byte and
 * millisecond limits in readable units and builds refusal messages.
 */
#include "board-limits.h"
#include "shown-text.h"

#include <gtest/gtest.h>

#include <string>

using t_common::BoardLimits;
using t_common::ShownText;

namespace {

const std::string rlo = "\xE2\x80\xAE";  // U+202E RIGHT-TO-LEFT OVERRIDE
// This is the mark that ends a shortened text; its three bytes count against every limit below.
const std::string ellipsis = "\xE2\x80\xA6";

}  // namespace

TEST(ShownText, EscapesWhatWouldChangeHowTheRestReads)
{
    const struct {
        std::string text;
        std::string line;
        std::string lines;
    } cases[] = {
        {"plain text", "plain text", "plain text"},
        {std::string("a\0b", 3), "a\\0b", "a\\0b"},
        {"a\nb\tc\rd\x1b[31m", "a\\x0ab\\x09c\\x0dd\\x1b[31m", "a\nb\tc\rd\\x1b[31m"},
        {"\x7f", "\\x7f", "\\x7f"},
        // C1 controls, the CSI among them; the next code point is text.
        {"a\xC2\x80" "b\xC2\x9B" "2Jc\xC2\xA0", "a\\u0080b\\u009b2Jc\xC2\xA0", "a\\u0080b\\u009b2Jc\xC2\xA0"},
        // The ends of the range: U+0080 and U+009F, but not U+00A0 (no-break space).
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
        {"YUV_1_" + rlo + "gpj.yuv", "YUV_1_\\u202egpj.yuv", "YUV_1_\\u202egpj.yuv"},
        // Every embedding and isolate control; U+2029 and U+206A around
        // them are no controls of that kind.
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069",
         "\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069"},
        {"\xE2\x80\xA9\xE2\x81\xAA", "\xE2\x80\xA9\xE2\x81\xAA", "\xE2\x80\xA9\xE2\x81\xAA"},
        // Other scripts and bytes that are no UTF-8 stay.
        {"f\xC3\xBCr \xE6\x97\xA5 \xF0\x9F\x93\xB7", "f\xC3\xBCr \xE6\x97\xA5 \xF0\x9F\x93\xB7",
         "f\xC3\xBCr \xE6\x97\xA5 \xF0\x9F\x93\xB7"},
        {"\xE2\x80 \xFF", "\xE2\x80 \xFF", "\xE2\x80 \xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownText::line(c.text), c.line) << c.text;
        EXPECT_EQ(ShownText::lines(c.text), c.lines) << c.text;
        EXPECT_EQ(ShownText::hasBidiControl(c.text), c.line.find("\\u20") != std::string::npos) << c.text;
    }
}

TEST(ShownText, ALongTextIsCutAtACharacterAndEndsInTheMark)
{
    const struct {
        std::string text;
        size_t maxBytes;
        std::string shown;
    } cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abc" + ellipsis},
        // A character or an escape is never split.
        {"ab\xC3\xBC\xC3\xBC\xC3\xBC", 7, "ab\xC3\xBC" + ellipsis},
        {"a\x01\x02\x03", 9, "a\\x01" + ellipsis},
        {"a" + rlo + rlo, 12, "a\\u202e" + ellipsis},
        // Room for no more than the mark.
        {"abcdef", 3, ellipsis},
    };
    // Text plus mark must fit the limit: "abcdefg" in 6 bytes keeps 3 bytes of text and 3 of the
    // mark. "a\x01\x02\x03" in 9 keeps "a" and one four-byte escape (5 bytes) plus the mark, since
    // a second escape would reach 12.
    for (const auto& c : cases) {
        const std::string shown = ShownText::line(c.text, c.maxBytes);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_LE(shown.size(), c.maxBytes) << c.text;
    }
}

TEST(ShownText, ACellTextIsOnlyCut)
{
    const std::string text = "a\tb\n" + rlo + "c\xC3\xBC\xC3\xBC";
    // The text is 12 bytes, and its tab, newline and override stay unescaped. At 11 bytes, 8 bytes
    // of text fit before the mark; at 10 only 7 do, so the "c" is dropped too.
    EXPECT_EQ(ShownText::cut(text, 100), text);
    EXPECT_EQ(ShownText::cut(text, 12), text);
    EXPECT_EQ(ShownText::cut(text, 11), "a\tb\n" + rlo + "c" + ellipsis);
    EXPECT_EQ(ShownText::cut(text, 10), "a\tb\n" + rlo + ellipsis);
}

TEST(ShownText, AMegabyteCostsNoMoreThanTheLimit)
{
    // Even with 64 MiB of input, the result must come out at exactly the status limit and end in
    // the mark.
    const std::string text(std::string::size_type(64) << 20, 'x');
    const std::string shown = ShownText::line(text, BoardLimits::statusTextBytes);
    EXPECT_EQ(shown.size(), BoardLimits::statusTextBytes);
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
}

TEST(BoardLimits, MessagesNameTheLimit)
{
    EXPECT_EQ(BoardLimits::bytesText(BoardLimits::documentBytes), "16 MiB");
    EXPECT_EQ(BoardLimits::bytesText(512 * 1024), "512 KiB");
    // 1536 is not a whole number of KiB, so it stays in bytes; a count of 1 takes the singular
    // "byte".
    EXPECT_EQ(BoardLimits::bytesText(1536), "1536 bytes");
    EXPECT_EQ(BoardLimits::bytesText(1), "1 byte");
    EXPECT_EQ(BoardLimits::millisecondsText(BoardLimits::documentMs), "10 s");
    EXPECT_EQ(BoardLimits::millisecondsText(250), "250 ms");
    EXPECT_EQ(BoardLimits::refusal("3aconfig.json from the board", "16 MiB", "nothing was loaded"),
              "3aconfig.json from the board exceeds 16 MiB, the most that lumidesk accepts from a board; nothing "
              "was loaded");
}
