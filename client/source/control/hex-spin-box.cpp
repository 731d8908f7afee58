#include "control/hex-spin-box.h"

#include "control/register-number.h"

#include <QLatin1String>

#include <limits>

namespace {

const QLatin1String prefixText("0x");

}  // namespace

HexSpinBox::HexSpinBox(bool isOnly16Bits, QWidget* parent)
    : QSpinBox(parent),
      isOnly16Bits(isOnly16Bits)
{
    setPrefix(prefixText);
    setDisplayIntegerBase(16);
    if (isOnly16Bits) {
        setRange(0, 0xFFFF);
    } else {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
}

unsigned int HexSpinBox::hexValue() const
{
    return u(value());
}

void HexSpinBox::setHexValue(unsigned int value)
{
    setValue(i(value));
}

unsigned int HexSpinBox::u(int i) const
{
    return static_cast<unsigned int>(i);
}

int HexSpinBox::i(unsigned int u) const
{
    return static_cast<int>(u);
}

bool HexSpinBox::numberFromText(const QString& text, unsigned int& number)
{
    const std::optional<uint32_t> read = registerNumber(text.trimmed(), 16);
    if (read) {
        number = *read;
    }
    return read.has_value();
}

bool HexSpinBox::shownNumber(unsigned int& number) const
{
    return numberFromText(text(), number);
}

QValidator::State HexSpinBox::validate(QString& input, int& pos) const
{
    QString copy = input;
    if (copy.startsWith(prefixText)) {
        copy.remove(0, prefixText.size());
    }

    // The cursor moves back by the blanks trimmed off in front of it (it is
    // counted in `input`, which still has the prefix the copy lost).
    const int size = copy.size();
    int leading = 0;
    while (leading < size && copy.at(leading).isSpace()) {
        ++leading;
    }
    int trailingFrom = size;
    while (trailingFrom > leading && copy.at(trailingFrom - 1).isSpace()) {
        --trailingFrom;
    }
    const int cursor = qBound(0, pos - (input.size() - size), size);
    pos -= qMin(cursor, leading) + qMax(0, cursor - trailingFrom);
    copy = copy.trimmed();

    if (copy.isEmpty()) {
        // Only the prefix or blanks: the user may go on typing.
        return QValidator::Intermediate;
    }

    input = prefixText + copy.toUpper();

    // Digits only here: the prefix is shown, never typed twice.
    const std::optional<uint32_t> number =
        copy.contains('x', Qt::CaseInsensitive) ? std::nullopt : registerNumber(copy, 16);
    if (!number) {
        return QValidator::Invalid;
    }
    if (isOnly16Bits && *number > 0xFFFFu) {
        return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

int HexSpinBox::valueFromText(const QString& text) const
{
    // The spin box hands over its text with or without the prefix.
    unsigned int number = 0;
    return numberFromText(text, number) ? i(number) : 0;
}

QString HexSpinBox::textFromValue(int value) const
{
    return QString::number(u(value), 16).toUpper();
}
