/*
 * Checks HexSpinBox, a QSpinBox that shows its value in hexadecimal behind a 0x prefix. It has two
 * modes: a 16-bit mode limited to 0..0xFFFF, and a 32-bit mode that stores the full int range and
 * shows each int as its unsigned 32-bit word. OpenHexSpinBox exposes the protected overrides so
 * text conversion and validation can be checked from tables. Other tests type into the box with
 * QTest and read the field text, value, hexValue and valueChanged. The static numberFromText and
 * the member shownNumber are checked as strict parses that leave their output alone on failure.
 */
#include "control/hex-spin-box.h"
#include "qt-print.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Opens up what the spin box overrides, to check the pieces on their own.
class OpenHexSpinBox : public HexSpinBox {
public:
    using HexSpinBox::HexSpinBox;
    using HexSpinBox::textFromValue;
    using HexSpinBox::validate;
    using HexSpinBox::valueFromText;
};

QString shown(const HexSpinBox& box)
{
    // The text comes from the spin box's line edit, so it includes the prefix and any unconfirmed
    // typing.
    return box.findChild<QLineEdit*>()->text();
}

// Replaces the whole text by what the user types (the prefix comes back on
// its own), without confirming.
void typeOver(HexSpinBox& box, const QString& typed)
{
    // Ctrl+A selects all the editable text, so the keys that follow replace it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, typed);
}

TEST(HexSpinBox, SixteenAndThirtyTwoBitModes)
{
    const HexSpinBox narrow(true, nullptr);
    EXPECT_EQ(narrow.prefix(), "0x");
    EXPECT_EQ(narrow.displayIntegerBase(), 16);
    EXPECT_EQ(narrow.minimum(), 0);
    EXPECT_EQ(narrow.maximum(), 0xFFFF);
    EXPECT_EQ(narrow.singleStep(), 1);

    const HexSpinBox wide(false, nullptr);
    EXPECT_EQ(wide.prefix(), "0x");
    EXPECT_EQ(wide.displayIntegerBase(), 16);
    EXPECT_EQ(wide.minimum(), INT_MIN);
    EXPECT_EQ(wide.maximum(), INT_MAX);
    EXPECT_EQ(wide.singleStep(), 1);
    // The default value 0 shows as 0x0, with no padding.
    EXPECT_EQ(shown(wide), "0x0");
}

TEST(HexSpinBox, UnsignedReadingIsTheSameThirtyTwoBits)
{
    const HexSpinBox box(false, nullptr);
    const struct {
        int stored;
        unsigned int reading;
    } cases[] = {{0, 0u}, {1, 1u}, {-1, 0xFFFFFFFFu}, {INT_MIN, 0x80000000u}, {INT_MAX, 0x7FFFFFFFu},
                 {-2, 0xFFFFFFFEu}};
    for (const auto& c : cases) {
        // u and i read the same 32 bits both ways: -1 reads as 0xFFFFFFFF and INT_MIN as
        // 0x80000000, and converting back gives the stored int.
        EXPECT_EQ(box.u(c.stored), c.reading) << c.stored;
        EXPECT_EQ(box.i(c.reading), c.stored) << c.reading;
    }
}

TEST(HexSpinBox, ValuesShowUnsignedInUpperCaseWithoutLeadingZeros)
{
    OpenHexSpinBox box(false, nullptr);
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0x0"}, {0x1F, "0x1F"}, {0xABCDEF, "0xABCDEF"}, {-1, "0xFFFFFFFF"},
                 {INT_MIN, "0x80000000"}, {INT_MAX, "0x7FFFFFFF"}};
    for (const auto& c : cases) {
        box.setValue(c.value);
        EXPECT_EQ(shown(box), c.text);
        // textFromValue gives the digits alone and the spin box adds the prefix, so mid(2) drops
        // 0x from the expected text.
        EXPECT_EQ(box.textFromValue(c.value), QString(c.text).mid(2));
    }
}

TEST(HexSpinBox, TextReadsBackWithOrWithoutThePrefix)
{
    const OpenHexSpinBox box(false, nullptr);
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0x1F", 0x1F}, {"1f", 0x1F}, {"0xFFFFFFFF", -1}, {"FFFFFFFF", -1},
                 {"0x80000000", INT_MIN}, {"0x0001F", 0x1F}, {"", 0}, {"0x", 0},
                 {"zz", 0}, {"0x100000000", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        // The prefix is optional, and lower-case digits and leading zeros are read. Empty text,
        // the bare prefix, non-hex characters, more than 32 bits and a sign all read as 0.
        EXPECT_EQ(box.valueFromText(c.text), c.value) << c.text;
    }
}

// One validate call: the text and cursor going in, the state returned, and the text and cursor
// that validate leaves behind.
struct Validation {
    bool only16Bits;
    QString input;
    int pos;
    QValidator::State state;
    QString output;
    int outPos;
};

TEST(HexSpinBox, ValidationTable)
{
    const QValidator::State ok = QValidator::Acceptable;
    const QValidator::State open = QValidator::Intermediate;
    const QValidator::State bad = QValidator::Invalid;
    // Validate upper-cases letters even in rejected input and puts a missing prefix back without
    // moving the cursor. It strips blanks, so 0x plus three blanks with the cursor at 5 ends with
    // the cursor at 2, the end of the prefix. Leading zeros count for nothing, so 18 characters
    // can still be a 32-bit word. 0X1F does not match the prefix and gets 0x put in front of it.
    const Validation cases[] = {
        {false, "0xab", 4, ok, "0xAB", 4},
        {false, "ab", 2, ok, "0xAB", 2},                    // no prefix: it is put back
        {false, "0x", 2, open, "0x", 2},
        {false, "0x   ", 5, open, "0x   ", 2},
        {false, "", 0, open, "", 0},
        {false, "0x  1f ", 7, ok, "0x1F", 4},
        {false, "0x1f ", 3, ok, "0x1F", 3},                 // blank behind the cursor
        {false, "0x      ", 3, open, "0x      ", 2},        // cursor amid the blanks
        {false, "0xFFFFFFFF", 10, ok, "0xFFFFFFFF", 10},
        {false, "0x00000000FFFFFFFF", 18, ok, "0x00000000FFFFFFFF", 18},
        {false, "0x100000000", 11, bad, "0x100000000", 11},
        {false, "0x1g", 4, bad, "0x1G", 4},
        {false, "0x-1", 4, bad, "0x-1", 4},
        {false, "0x+1", 4, bad, "0x+1", 4},
        {false, "0x0x1", 5, bad, "0x0X1", 5},
        {false, "0X1F", 4, bad, "0x0X1F", 4},              // the prefix is lower-case only
        {true, "0xffff", 6, ok, "0xFFFF", 6},
        {true, "0x0000FFFF", 10, ok, "0x0000FFFF", 10},
        {true, "0x10000", 7, bad, "0x10000", 7},
        {true, "0x", 2, open, "0x", 2},
    };
    for (const Validation& c : cases) {
        SCOPED_TRACE((c.only16Bits ? "16 bits: \"" : "32 bits: \"") + c.input.toStdString() + "\"");
        const OpenHexSpinBox box(c.only16Bits, nullptr);
        QString input = c.input;
        int pos = c.pos;
        EXPECT_EQ(box.validate(input, pos), c.state);
        EXPECT_EQ(input, c.output);
        EXPECT_EQ(pos, c.outPos);
    }
}

struct Typing {
    bool only16Bits;
    QString typed;
    QString whileTyping;  // what the field shows before Enter
    QString confirmed;    // what it shows after Enter
    unsigned int value;
};

TEST(HexSpinBox, TypedDigitsAreCheckedAsTheyComeAndConfirmedOnEnter)
{
    const Typing cases[] = {
        {false, "ab", "0xAB", "0xAB", 0xABu},
        {false, "ffffffff", "0xFFFFFFFF", "0xFFFFFFFF", 0xFFFFFFFFu},
        {false, "80000000", "0x80000000", "0x80000000", 0x80000000u},
        {false, "0001f", "0x0001F", "0x1F", 0x1Fu},
        {false, "123456789", "0x12345678", "0x12345678", 0x12345678u},  // ninth digit refused
        {false, "000000000123", "0x000000000123", "0x123", 0x123u},     // leading zeros do not count
        {false, "12g4", "0x124", "0x124", 0x124u},                       // g refused
        {false, "1 2", "0x12", "0x12", 0x12u},
        {true, "ffff", "0xFFFF", "0xFFFF", 0xFFFFu},
        {true, "10000", "0x1000", "0x1000", 0x1000u},                    // fifth digit refused
        {true, "fffff", "0xFFFF", "0xFFFF", 0xFFFFu},
        {true, "0ffff", "0x0FFFF", "0xFFFF", 0xFFFFu},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE((c.only16Bits ? "16 bits: " : "32 bits: ") + c.typed.toStdString());
        HexSpinBox box(c.only16Bits, nullptr);
        // No table value equals 7, so confirming always changes the value and the spy must have
        // caught a signal.
        box.setValue(7);
        QSignalSpy spy(&box, QOverload<int>::of(&QSpinBox::valueChanged));

        // Keys the validator refuses are dropped and typing goes on, so 12g4 shows 0x124. In
        // 16-bit mode, 10000 stops at 0x1000 because a fifth digit would pass 0xFFFF, while 0ffff
        // fits because its leading zero adds nothing.
        typeOver(box, c.typed);
        EXPECT_EQ(shown(box), c.whileTyping);
        QTest::keyClick(&box, Qt::Key_Return);
        // Enter rewrites the text from the value, dropping leading zeros shown while typing:
        // 0x0001F becomes 0x1F.
        EXPECT_EQ(shown(box), c.confirmed);
        EXPECT_EQ(box.hexValue(), c.value);
        EXPECT_EQ(box.value(), box.i(c.value));
        ASSERT_FALSE(spy.isEmpty());
        EXPECT_EQ(spy.last().at(0).toInt(), box.i(c.value));
    }
}

TEST(HexSpinBox, OnlyThePrefixOrBlanksLeaveTheValueAlone)
{
    for (const QString& typed : {QString(), QString("  ")}) {
        HexSpinBox box(false, nullptr);
        box.setValue(0x1F);
        QSignalSpy spy(&box, QOverload<int>::of(&QSpinBox::valueChanged));
        typeOver(box, typed);
        // With nothing typed the selection remains, and Backspace deletes it, so both paths leave
        // only the prefix, possibly followed by blanks.
        if (typed.isEmpty()) {
            QTest::keyClick(&box, Qt::Key_Backspace);
        }
        EXPECT_EQ(shown(box).trimmed(), "0x");
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.value(), 0x1F);
        EXPECT_EQ(shown(box), "0x1F");
        // The spin box may repeat its value on Enter after an unfinished
        // entry; it never reports another one.
        for (const QList<QVariant>& arguments : spy) {
            EXPECT_EQ(arguments.at(0).toInt(), 0x1F);
        }
    }
}

TEST(HexSpinBox, TrimmedBlanksBehindTheCursorDoNotMoveIt)
{
    HexSpinBox box(false, nullptr);
    typeOver(box, "  ");
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Left);
    // "5" goes in front of the two blanks, which are trimmed away; the
    // cursor stays behind the 5, so the next digit follows it.
    QTest::keyClicks(&box, "5a");
    EXPECT_EQ(shown(box), "0x5A");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.hexValue(), 0x5Au);
}

struct Stepping {
    bool only16Bits;
    unsigned int from;
    Qt::Key key;
    QString shown;
    unsigned int value;
};

TEST(HexSpinBox, SteppingTable)
{
    const Stepping cases[] = {
        {false, 0u, Qt::Key_Down, "0xFFFFFFFF", 0xFFFFFFFFu},
        {false, 0xFFFFFFFFu, Qt::Key_Up, "0x0", 0u},
        {false, 0x7FFFFFFFu, Qt::Key_Up, "0x7FFFFFFF", 0x7FFFFFFFu},  // top of the signed range
        {false, 0x80000000u, Qt::Key_Down, "0x80000000", 0x80000000u},
        {false, 0xFu, Qt::Key_Up, "0x10", 0x10u},
        {true, 0u, Qt::Key_Down, "0x0", 0u},
        {true, 0xFFFFu, Qt::Key_Up, "0xFFFF", 0xFFFFu},
        {true, 0xFFu, Qt::Key_Up, "0x100", 0x100u},
    };
    for (const Stepping& c : cases) {
        SCOPED_TRACE(QString("from 0x%1").arg(c.from, 0, 16).toStdString());
        HexSpinBox box(c.only16Bits, nullptr);
        // Stepping works on the stored int. In 32-bit mode 0 minus 1 is -1, shown as 0xFFFFFFFF,
        // and -1 plus 1 is 0, so the word appears to wrap. INT_MAX and INT_MIN stop it, and 16-bit
        // mode stops at 0 and 0xFFFF.
        box.setHexValue(c.from);
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(shown(box), c.shown);
        EXPECT_EQ(box.hexValue(), c.value);
    }
}

TEST(HexSpinBox, HexValueSetsAndReadsTheUnsignedWord)
{
    HexSpinBox wide(false, nullptr);
    wide.setHexValue(0xDEADBEEFu);
    EXPECT_EQ(shown(wide), "0xDEADBEEF");
    EXPECT_EQ(wide.hexValue(), 0xDEADBEEFu);
    // 0xDEADBEEF is above INT_MAX, so it is stored as the negative int 0xDEADBEEF − 2^32.
    EXPECT_EQ(wide.value(), int(0xDEADBEEFu - 0x100000000ull));

    HexSpinBox narrow(true, nullptr);
    narrow.setHexValue(0x1234u);
    EXPECT_EQ(narrow.hexValue(), 0x1234u);
    narrow.setHexValue(0x12345u);  // beyond 16 bits: clamped like any value
    EXPECT_EQ(narrow.hexValue(), 0xFFFFu);
    narrow.setHexValue(0xFFFFFFFFu);  // the stored -1: clamped to the bottom
    EXPECT_EQ(narrow.hexValue(), 0u);
}

// A register word typed by a user is taken only when the whole text is
// hexadecimal: never a silent 0 for text that does not read.
TEST(HexSpinBox, NumberFromTextIsStrict)
{
    const struct {
        const char* text;
        bool isRead;
        unsigned int number;
    } cases[] = {
        {"0x3500", true, 0x3500u},     {"3500", true, 0x3500u},          {"0XfF", true, 0xFFu},
        {" 0x1f ", true, 0x1Fu},       {"0xFFFFFFFF", true, 0xFFFFFFFFu}, {"00000001", true, 1u},
        {"", false, 0},                {"0x", false, 0},                 {"  ", false, 0},
        {"0x100000000", false, 0},     {"-1", false, 0},                 {"0x12G", false, 0},
        {"12 34", false, 0},           {"0x0x1", false, 0},              {"+5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a value no case parses to, so a refused text can be seen to leave the number
        // untouched.
        unsigned int number = 0xA5A5A5A5u;
        // Unlike validate, this accepts an upper-case 0X and blanks around the text. It refuses
        // inner blanks, signs, a second prefix and more than 32 bits.
        EXPECT_EQ(HexSpinBox::numberFromText(c.text, number), c.isRead);
        EXPECT_EQ(number, c.isRead ? c.number : 0xA5A5A5A5u) << "a refused text leaves the number as it was";
    }
}

TEST(HexSpinBox, ShownNumberFollowsWhatTheUserSees)
{
    HexSpinBox box(false, nullptr);
    box.setHexValue(0x42u);
    unsigned int number = 0;
    ASSERT_TRUE(box.shownNumber(number));
    EXPECT_EQ(number, 0x42u);

    // Setting the line edit text directly changes what is shown without touching value(), so
    // shownNumber has to be reading the text.
    box.findChild<QLineEdit*>()->setText("0x");
    number = 7;
    EXPECT_FALSE(box.shownNumber(number)) << "only the prefix: no number yet";
    EXPECT_EQ(number, 7u);
}

}  // namespace
