/*
 * Checks Base64's encoders and decoders against the RFC 4648 vectors, against every byte value at
 * every length, and against a 3 MiB pseudo-random buffer. Most tests pin how decoding treats input
 * outside the alphabet: every form stops at the first foreign character, also under a Latin-1 C
 * locale, and keeps the bytes decoded before that character. The buffer form hands back a buffer
 * the caller releases with free(). decodeExact succeeds only for the exact byte count. The record
 * templates copy raw object bytes and throw LogicError with code 6 when the decoded length differs
 * from the object's size.
 */
#include "base64.h"
#include "test-environment.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <optional>
#include <string>

using t_common::Base64;

namespace {

// Encodes a string's bytes through the unsigned char pointer overload, with the size cast to the
// unsigned int length these overloads take.
std::string encodeText(const std::string& bytes)
{
    return Base64::encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<unsigned int>(bytes.size()));
}

struct Vector {
    std::string plain;
    std::string encoded;
};

// RFC 4648, section 10.
const Vector rfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

}  // namespace

TEST(Base64, EncodesTheRfcVectors)
{
    for (const auto& v : rfcVectors) {
        EXPECT_EQ(encodeText(v.plain), v.encoded) << "plain: " << v.plain;
        // The void pointer overload must give the same text as the unsigned char one.
        EXPECT_EQ(Base64::encode(static_cast<const void*>(v.plain.data()), static_cast<unsigned int>(v.plain.size())),
                  v.encoded);
    }
}

TEST(Base64, DecodesTheRfcVectors)
{
    for (const auto& v : rfcVectors) {
        EXPECT_EQ(Base64::decode(v.encoded), v.plain) << "encoded: " << v.encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength)
{
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    // Lengths 0 to 256 cover all three remainders modulo 3, and so every padding form; each text
    // must be a multiple of four characters and contain no line break.
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::string bytes = all.substr(all.size() - length);  // ends with 0xFF
        const std::string text = encodeText(bytes);
        ASSERT_EQ(text.size() % 4, 0u);
        ASSERT_EQ(text.find('\n'), std::string::npos);
        ASSERT_EQ(Base64::decode(text), bytes) << "length " << length;
    }
}

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"Zm9v\nYmFy", "foo"},          // line break between two groups
        {"Zm9v YmFy", "foo"},           // blank
        {"Zm9v.YmFy", "foo"},           // other punctuation
        {"Zm9v=YmFy", "foo"},           // fill in the middle
        {"Zm \n", "f"},                 // two characters then a blank: one byte
        {"Z", ""},                      // one character gives nothing
        {"", ""},
        {"*Zm9v", ""},                  // foreign first character
        {"Zm9v\x80YmFy", "foo"},        // high byte
        {"Zm9v\xffYmFy", "foo"},
        {"Zm9v\xc3\xa9YmFy", "foo"},    // UTF-8 letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << "text: " << c.text;
    }
}

TEST(Base64, DecodingStopsAtAForeignCharacterInAnyPositionOfAnyGroup)
{
    // Whole groups are decoded four characters at a time: a foreign
    // character at each place of the first, a middle and the last group,
    // in all three forms.
    std::string bytes;
    for (int i = 0; i < 30; ++i) {
        // Thirty bytes encode to exactly 40 characters with no padding, ten groups of four; the
        // values fall from 0xF0 to 37, so no two groups are alike.
        bytes += static_cast<char>(0xF0 - 7 * i);
    }
    const std::string text = encodeText(bytes);
    ASSERT_EQ(text.size(), 40u);
    // Each foreign character is inserted at every position from 0 to 40, including before the
    // first character and after the last.
    for (const char foreign : {'=', '\n', ' ', '\0', '-', '\x80', '\xff'}) {
        for (std::size_t at = 0; at <= text.size(); ++at) {
            std::string broken = text.substr(0, at) + foreign + text.substr(at);
            // A long tail after the stop, as in a text with trailing junk.
            broken += std::string(200, 'A');
            // Whole groups before the foreign character give three bytes each, and a partial group
            // of n characters gives n - 1 bytes: at 6, one group plus two characters give 3 + 1 =
            // 4 bytes; at 5, the lone character gives nothing, so 3.
            const std::size_t count = at / 4 * 3 + (at % 4 > 1 ? at % 4 - 1 : 0);
            const std::string expected = bytes.substr(0, count);
            ASSERT_EQ(Base64::decode(broken), expected) << "at " << at << " char " << int(foreign);

            unsigned char* buffer = nullptr;
            // len starts at a value the call must overwrite.
            unsigned int len = 12345;
            Base64::decode(broken, &buffer, len);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), len), expected) << "at " << at;
            std::free(buffer);

            // decodeExact must succeed when asked for exactly the available count; asked for one
            // byte more, it fails and leaves the whole buffer at its fill value.
            std::string exact(count, '\x5A');
            EXPECT_TRUE(Base64::decodeExact(broken, exact.data(), count)) << "at " << at;
            EXPECT_EQ(exact, expected);
            std::string other(count + 1, '\x5A');
            EXPECT_FALSE(Base64::decodeExact(broken, other.data(), count + 1));
            EXPECT_EQ(other, std::string(count + 1, '\x5A'));
        }
    }
}

TEST(Base64, LargeBuffersRoundTrip)
{
    // Two bytes past a multiple of three, so the text ends in a group of three characters and one
    // fill sign, as the checks below confirm.
    std::string bytes(3 * 1024 * 1024 + 2, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        // A linear congruential generator with a fixed seed; its top byte gives reproducible,
        // well-spread byte values.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const std::string text = encodeText(bytes);
    ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.substr(text.size() - 4, 2).find('='), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 1), "=");
    // Comparing with == inside EXPECT_TRUE means a failure does not print both 3 MiB strings.
    EXPECT_TRUE(Base64::decode(text) == bytes);
    void* raw = nullptr;
    unsigned int len = 0;
    Base64::decode(text, &raw, len);
    ASSERT_EQ(len, bytes.size());
    EXPECT_EQ(std::memcmp(raw, bytes.data(), len), 0);
    std::free(raw);
}

namespace {

// Switches the C locale to a Latin-1 one: an installed one, or else one
// compiled into the test's folder. Returns its name, or nullptr when there
// is none to be had.
const char* latin1LocaleSet()
{
    // Installed Latin-1 locales come first; setlocale returns null for a name that is not
    // installed.
    for (const char* name : {"de_DE.ISO-8859-1", "fr_FR.ISO-8859-1", "en_US.ISO-8859-1"}) {
        if (std::setlocale(LC_ALL, name)) {
            return name;
        }
    }
    // A path with a slash, so that localedef writes a folder of its own
    // instead of adding to the system's locale archive.
    const char* const name = "de_DE.ISO-8859-1";
    const std::string folder = lumidesk::test::sandboxDir();
    // localedef's output is discarded and only its exit status counts; the new locale is then
    // found through LOCPATH, which is set with overwrite.
    const std::string command = "localedef -i de_DE -f ISO-8859-1 '" + folder + "/" + name + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return nullptr;
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, name) ? name : nullptr;
}

}  // namespace

TEST(Base64, DecodingIgnoresTheLocale)
{
    // Under a Latin-1 locale isalnum() accepts bytes such as 0xE9; the
    // decoder must not.
    const char* const locPath = std::getenv("LOCPATH");
    // LOCPATH is copied before latin1LocaleSet may change it, because the pointer from getenv may
    // not survive setenv.
    const std::optional<std::string> previousLocPath = locPath ? std::optional<std::string>(locPath) : std::nullopt;
    const char* const chosen = latin1LocaleSet();
    // isalnum is probed while the Latin-1 locale is active, and both decodes run under it too.
    const bool isLatin1Alnum = chosen && std::isalnum(0xE9);
    const std::string withE9 = Base64::decode("Zm9v\xe9YmFy");
    const std::string plain = Base64::decode("Zm9vYmFy");
    // The locale and LOCPATH are restored before any check or skip, so later tests run under the C
    // locale whatever the outcome.
    std::setlocale(LC_ALL, "C");
    if (previousLocPath) {
        ::setenv("LOCPATH", previousLocPath->c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
    EXPECT_EQ(withE9, "foo") << (chosen ? chosen : "C");
    EXPECT_EQ(plain, "foobar");
    // The decoder checks above run even with no Latin-1 locale; only the locale probe below is
    // skipped.
    if (!chosen) {
        GTEST_SKIP() << "no Latin-1 locale installed and localedef could not make one";
    }
    // Confirms that the locale really takes 0xE9 for a letter; otherwise the decode above proves
    // nothing about locale independence.
    EXPECT_TRUE(isLatin1Alnum) << chosen << " does not take 0xE9 for a letter";
}

TEST(Base64, BufferDecodeHandsOverACallocBuffer)
{
    unsigned char* buffer = nullptr;
    // Preset to 99 so that the check shows len is written.
    unsigned int len = 99;
    Base64::decode(std::string("Zm9v"), &buffer, len);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(len, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), len), "foo");
    std::free(buffer);

    void* raw = nullptr;
    // Zero and 0xFF bytes check that both extremes survive the buffer form.
    Base64::decode(std::string("AP8A/w=="), &raw, len);
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(len, 4u);
    const auto* bytes = static_cast<unsigned char*>(raw);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0xFF);
    std::free(raw);
}

TEST(Base64, BufferDecodeOfNothingIsAnEmptyBufferToFree)
{
    void* raw = nullptr;
    unsigned int len = 7;
    Base64::decode(std::string(""), &raw, len);
    // Even empty input yields a non-null buffer that must be freed, and len goes from 7 to 0.
    EXPECT_NE(raw, nullptr);
    EXPECT_EQ(len, 0u);
    std::free(raw);
}

namespace {

struct Record {
    int32_t a;
    uint8_t b;
    // three bytes of padding
    double c;
};
static_assert(sizeof(Record) == 16);

}  // namespace

TEST(Base64, RecordTemplatesRoundTripTheBytes)
{
    Record in{};
    in.a = -2;
    in.b = 0x7F;
    in.c = 1.5;
    const std::string text = Base64::encode(in);
    EXPECT_EQ(text, "/v///38AAAAAAAAAAAD4Pw==");

    Record out{};
    Base64::decode(text, out);
    EXPECT_EQ(out.a, -2);
    EXPECT_EQ(out.b, 0x7F);
    EXPECT_EQ(out.c, 1.5);

    // As in every form, decoding stops at the first foreign character.
    Record again{};
    // The text after the line break is ignored, so the record decodes the same.
    Base64::decode(text + "\nAAAA", again);
    EXPECT_EQ(std::memcmp(&again, &out, sizeof(Record)), 0);
}

TEST(Base64, RecordSizeMismatchRaisesCodeSixAndKeepsTheTarget)
{
    Record record{};
    record.a = 42;
    record.c = 2.5;
    const std::string full = Base64::encode(record);

    Record shorter{};
    // 15 and 17 bytes, one either side of the record's 16.
    const std::string oneShort = Base64::encode(static_cast<const void*>(&shorter), sizeof(Record) - 1);
    const std::string oneLonger = Base64::encode(std::string(sizeof(Record) + 1, 'x').data(), sizeof(Record) + 1);

    // Empty text, 15 bytes, 17 bytes, the 6 bytes from the first 8 characters, and text that stops
    // at its first blank after three characters (2 bytes): none of them decodes to 16 bytes.
    for (const std::string& text : {std::string(), oneShort, oneLonger, full.substr(0, 8), std::string("not base64")}) {
        Record target{};
        target.a = 7;
        target.b = 8;
        target.c = 9.0;
        try {
            Base64::decode(text, target);
            FAIL() << "no error for " << text;
        } catch (const t_common::LogicError& e) {
            EXPECT_EQ(e.error, 6);
            EXPECT_STREQ(e.what(), "Base64 decode failed: object size not match");
        }
        // The target keeps its earlier values, so a failed decode writes nothing.
        EXPECT_EQ(target.a, 7);
        EXPECT_EQ(target.b, 8);
        EXPECT_EQ(target.c, 9.0);
    }
}
