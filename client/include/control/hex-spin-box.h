#pragma once

#include <QSpinBox>
#include <QString>
#include <QValidator>

// An integer spin box that shows and accepts its value in hexadecimal behind
// the prefix "0x", with upper-case digits. It holds either a 16-bit value
// (0x0..0xFFFF) or a whole 32-bit register word. The spin box's own value is
// a signed int; in the 32-bit mode it covers the full signed range and every
// value is shown and read through its unsigned reading (the stored -1 is
// 0xFFFFFFFF).
class HexSpinBox : public QSpinBox {
public:
    HexSpinBox(bool isOnly16Bits, QWidget* parent = nullptr);

    // The value as an unsigned register word, and setting it from one.
    unsigned int hexValue() const;
    void setHexValue(unsigned int value);

    // The unsigned reading of a stored value, and the stored value of an
    // unsigned number: the same 32 bits either way.
    unsigned int u(int i) const;
    int i(unsigned int u) const;

    // `text` read strictly as an unsigned 32-bit number in hexadecimal:
    // hex digits with an optional "0x" (or "0X") in front, blanks around
    // allowed, nothing else (no sign, no other base, no empty digits, not
    // more than 32 bits). False, and `number` unchanged, otherwise.
    static bool numberFromText(const QString& text, unsigned int& number);
    // The text the user sees now, read so; false while it is unfinished
    // (only the prefix, say).
    bool shownNumber(unsigned int& number) const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    bool isOnly16Bits;
};
